/*
 * Hands the dice-sheet word game's window to the shared launcher and returns its result.
 */
#include "LetterDiceWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::letterdice::LetterDiceWindow>(argc, argv); }
