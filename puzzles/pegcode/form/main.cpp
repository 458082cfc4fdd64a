/*
 * Runs the form under korvane::RunGame, whose result becomes the exit code.
 */
#include "PegcodeForm.h"

int main(int argc, char** argv) { return korvane::RunGame<pegcode::TfrmMain>(argc, argv); }
