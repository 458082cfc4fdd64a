/*
 * Hands the command line to the shared game runner, instantiated for this window.
 */
#include "LetterCraftWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::lettercraft::LetterCraftWindow>(argc, argv); }
