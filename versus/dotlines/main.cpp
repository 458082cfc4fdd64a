/*
 * Starts the dots and boxes window and returns its exit code.
 */
#include "BoxesForm.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::dotlines::TfrmMain>(argc, argv); }
