/*
 * Starts the program by handing the command line to RunGame, instantiated for LetterDropWindow.
 */
#include "LetterDropWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::letterdrop::LetterDropWindow>(argc, argv); }
