/*
 * Runs the sliding-tile form through the shell's RunGame and returns its result.
 */
#include "SlideTilesForm.h"

int main(int argc, char** argv) { return korvane::RunGame<slidetiles::TfrmMain>(argc, argv); }
