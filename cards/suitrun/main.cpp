/*
 * Runs the game window; RunGame's result becomes the exit code.
 */
#include "SuitrunWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::suitrun::SuitrunWindow>(argc, argv); }
