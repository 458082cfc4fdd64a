/*
 * Runs the rune form in the game frame and returns its result.
 */
#include "ElementfuseForm.h"

int main(int argc, char** argv) { return korvane::RunGame<elementfuse::TfrmMain>(argc, argv); }
