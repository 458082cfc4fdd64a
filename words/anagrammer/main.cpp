/*
 * Starts the program by handing the command line to RunGame for AnagramWindow.
 */
#include "AnagramWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::anagrammer::AnagramWindow>(argc, argv); }
