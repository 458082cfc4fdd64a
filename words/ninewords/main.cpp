/*
 * Runs NinewordsWindow through RunGame and returns its result as the exit code.
 */
#include "NinewordsWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::ninewords::NinewordsWindow>(argc, argv); }
