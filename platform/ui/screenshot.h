// Screenshots of windows for a person to look at: the tests of every window
// write them into the build tree.
#pragma once

#include <string>

class wxImage;
class wxWindow;

namespace kelo::ui {

// What the window shows on the screen (its whole area, with its children);
// an image that is not IsOk() when the window is not shown or cannot be
// read. GUI thread only.
wxImage CaptureWindow(wxWindow* window);
// Writes CaptureWindow's picture as a PNG file; false when there is none
// or the file cannot be written. GUI thread only.
bool SaveScreenshot(wxWindow* window, const std::string& path);

}  // namespace kelo::ui
