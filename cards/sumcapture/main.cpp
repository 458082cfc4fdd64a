/*
 * Runs the tablic window through RunGame and returns its result.
 */
#include "TablicWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::sumcapture::TablicWindow>(argc, argv); }
