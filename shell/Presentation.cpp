// The presentation half of the shell at the program's start and end.
#include "Presentation.h"

#include "ShellWindow.h"

namespace korvane {

void StartPresentation(ShellWindow& window) { window.StartPresentationParts(); }
void StopPresentation(ShellWindow& window) { window.StopPresentationParts(); }

}  // namespace korvane
