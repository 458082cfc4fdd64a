/*
 * Hands the elevens window type to RunGame, whose result becomes the exit code.
 */
#include "PairsumWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::pairsum::PairsumWindow>(argc, argv); }
