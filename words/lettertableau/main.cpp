/*
 * Hands the process to the shared runner with this game's window.
 */
#include "LetterTableauWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::lettertableau::LetterTableauWindow>(argc, argv); }
