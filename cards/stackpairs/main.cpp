/*
 * Runs RunGame with PyramidWindow as its window and returns its result.
 */
#include "PyramidWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::stackpairs::PyramidWindow>(argc, argv); }
