/*
 * Starts the golf solitaire by handing GolfWindow to the shared RunGame.
 */
#include "GolfWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::parcards::GolfWindow>(argc, argv); }
