/*
 * Runs the game with CubewordsWindow and returns RunGame's result as the exit code.
 */
#include "CubewordsWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::cubewords::CubewordsWindow>(argc, argv); }
