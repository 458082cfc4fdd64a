/*
 * Runs the word maze as a program through the shared RunGame template.
 */
#include "WordMazeWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::lettertrail::WordMazeWindow>(argc, argv); }
