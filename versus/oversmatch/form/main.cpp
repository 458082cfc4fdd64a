/*
 * Runs the program with TfrmMain and returns RunGame's result as exit code.
 */
#include "OversmatchForm.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::oversmatch::TfrmMain>(argc, argv); }
