/*
 * Starts the program by handing the form class to the shared RunGame launcher.
 */
#include "FivediceForm.h"

int main(int argc, char** argv) { return korvane::RunGame<fivedice::TfrmMain>(argc, argv); }
