/*
 * Starts the program by handing the cryptogram form to korvane's runner.
 */
#include "CipherwordsForm.h"

int main(int argc, char** argv) { return korvane::RunGame<cipherwords::TfrmMain>(argc, argv); }
