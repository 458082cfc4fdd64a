/*
 * Runs WhistWindow through RunGame and returns its result as exit status.
 */
#include "WhistWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::trickbid::WhistWindow>(argc, argv); }
