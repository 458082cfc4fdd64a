/*
 * Starts the program by handing the command line to RunGame.
 */
#include "HandgridForm.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::handgrid::HandgridForm>(argc, argv); }
