#include "PegboardForm.h"

int main(int argc, char** argv) { return korvane::RunGame<korvane::pegboard::PegboardForm>(argc, argv); }
