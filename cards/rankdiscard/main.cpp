/*
 * Runs the AcesUpWindow game and returns RunGame's result as exit status.
 */
#include "AcesUpWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::rankdiscard::AcesUpWindow>(argc, argv); }
