/*
 * Starts the program by handing the tile-board window to RunGame.
 */
#include "TileboardForm.h"

int main(int argc, char** argv) { return korvane::RunGame<tileboard::TileboardForm>(argc, argv); }
