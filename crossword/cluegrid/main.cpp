/*
 * Runs the crossword player's form TfrmMain through the shared RunGame function.
 */
#include "CluegridForm.h"

int main(int argc, char** argv) { return korvane::RunGame<cluegrid::TfrmMain>(argc, argv); }
