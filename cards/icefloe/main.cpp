/*
 * Starts the program by handing the penguin window type to RunGame.
 */
#include "IcefloeWindow.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::icefloe::IcefloeWindow>(argc, argv); }
