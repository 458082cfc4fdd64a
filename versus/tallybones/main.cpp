/*
 * Hands the fives-and-threes window to the shared launcher as its type.
 */
#include "TallybonesForm.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::tallybones::TallybonesForm>(argc, argv); }
