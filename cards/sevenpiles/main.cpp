/*
 * Starts the application with the Klondike window as its game.
 */
#include "SevenpilesWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::sevenpiles::SevenpilesWindow>(argc, argv); }
