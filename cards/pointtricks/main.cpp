/*
 * Runs the hearts window through RunGame and returns its result as exit status.
 */
#include "HeartsWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::pointtricks::HeartsWindow>(argc, argv); }
