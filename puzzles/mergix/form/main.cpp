/*
 * Starts the program by handing TfrmMain to korvane's RunGame.
 */
#include "MergixForm.h"

int main(int argc, char** argv) { return korvane::RunGame<mergix::TfrmMain>(argc, argv); }
