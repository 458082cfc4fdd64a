/*
 * Starts the sea battle by handing the command line to RunGame with TfrmMain as the form.
 */
#include "SeastrikeForm.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::seastrike::TfrmMain>(argc, argv); }
