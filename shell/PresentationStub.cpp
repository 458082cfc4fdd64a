// Until the presentation half of the shell is in place: nothing to start.
#include "Presentation.h"

namespace korvane {

void StartPresentation(ShellWindow&) {}
void StopPresentation(ShellWindow&) {}

}  // namespace korvane
