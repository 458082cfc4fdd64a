/*
 * Starts the program by handing TfrmMain to the shared RunGame, whose result becomes the exit
 * code.
 */
#include "MindmatchForm.h"

int main(int argc, char** argv) { return korvane::RunGame<mindmatch::TfrmMain>(argc, argv); }
