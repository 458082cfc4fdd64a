/*
 * Starts the game by handing its window class to RunGame.
 */
#include "PickbonesForm.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::pickbones::PickbonesForm>(argc, argv); }
