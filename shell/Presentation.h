// The presentation half of the shell (music, window size, colour schemes,
// help pages, credits, yes/no dialogs) plugs into the main window here.
#pragma once

namespace korvane {

class ShellWindow;
struct KeyEvent;

// Called by ShellWindow::Start after LoadOptions and the voice rate, before
// FormCreate: restores the window size, lists the music and starts it, and
// sets the window's music control (Shell::setMusicControl).
void StartPresentation(ShellWindow& window);

// Called when the main window is destroyed.
void StopPresentation(ShellWindow& window);

}  // namespace korvane
