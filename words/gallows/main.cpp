/*
 * Starts the program on HangmanWindow and returns RunGame's result as its exit code.
 */
#include "HangmanWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::gallows::HangmanWindow>(argc, argv); }
