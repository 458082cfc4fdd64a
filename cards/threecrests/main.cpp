/*
 * Runs the solitaire window and returns the runner's result as exit code.
 */
#include "TriPeaksWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::threecrests::TriPeaksWindow>(argc, argv); }
