/*
 * Hands the command line to RunGame, instantiated for this game's window.
 */
#include "ClawdeckWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::clawdeck::ClawdeckWindow>(argc, argv); }
