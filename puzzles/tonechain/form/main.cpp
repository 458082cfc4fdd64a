/*
 * Starts the tonechain form through RunGame and returns its result.
 */
#include "TonechainForm.h"

int main(int argc, char** argv) { return korvane::RunGame<tonechain::TfrmMain>(argc, argv); }
