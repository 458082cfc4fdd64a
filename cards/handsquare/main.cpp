/*
 * Starts the program by handing its form type to RunGame.
 */
#include "HandsquareForm.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::handsquare::HandsquareForm>(argc, argv); }
