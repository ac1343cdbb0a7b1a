// Screenshots of windows for a person to look at: the tests of every window
// write them into the build tree.
#pragma once

#include <string>

class wxWindow;

namespace kelo::ui {

// Writes what the window shows on the screen (its whole area, with its
// children) as a PNG file; false when the window is not shown or the file
// cannot be written. GUI thread only.
bool SaveScreenshot(wxWindow* window, const std::string& path);

}  // namespace kelo::ui
