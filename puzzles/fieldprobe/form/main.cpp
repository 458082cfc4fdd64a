/*
 * Runs the game with TfrmMain as its form and returns RunGame's result.
 */
#include "FieldprobeForm.h"

int main(int argc, char** argv) { return korvane::RunGame<fieldprobe::TfrmMain>(argc, argv); }
