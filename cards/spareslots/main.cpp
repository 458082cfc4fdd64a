/*
 * Starts the freecell window through the family's shared RunGame.
 */
#include "SpareslotsWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::spareslots::SpareslotsWindow>(argc, argv); }
