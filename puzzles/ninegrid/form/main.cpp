/*
 * Hands the command line to RunGame with TfrmMain as the form and returns its exit code.
 */
#include "NinegridForm.h"

int main(int argc, char** argv) { return korvane::RunGame<ninegrid::TfrmMain>(argc, argv); }
