// What the window tests share: they run on the GUI thread of a wx
// application that the test program's main starts (gui_test_main.cpp)
// under a virtual display, and wait for events instead of sleeping.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

class wxImage;
class wxWindow;

namespace kelo::ui::testing {

// Dispatches events until the condition holds or the time-out passes;
// true when it holds.
bool WaitUntil(const std::function<bool()>& condition, int timeout_ms = 30000);
// Dispatches every event that is waiting now, including idle handling, so
// that sizes, layouts and update handlers have run.
void Settle();
// Writes a screenshot of the window into the screenshot folder of the build
// tree (one PNG per name, "-openbox" added under that window manager);
// false when it could not be written. Every picture of that folder is
// written aside and renamed into place, so a run never sees another run's
// picture half-written.
bool Screenshot(wxWindow* window, const std::string& name);
// How many pixels of the image are within `tolerance` of the colour in
// each of red, green and blue; the colour is 0x00BBGGRR, as records and
// charts keep colours.
int CountPixels(const wxImage& image, unsigned long colour, int tolerance = 40);
// CountPixels of what the window shows on the screen once it is drawn; -1
// when the window cannot be captured.
int CountScreenPixels(wxWindow* window, unsigned long colour, int tolerance = 40);
std::string ScreenshotFolder();
// A folder of this run of the test program alone, removed when the program
// ends. A test that reads back a picture or file it writes keeps it here:
// every run of a program shares the screenshot folder (each case alone and
// the whole program may run at once), so a file read back from there may be
// another run's.
const std::filesystem::path& PrivateFolder();
// Copies the file into the screenshot folder under its own name, for people
// to look at; false when it could not be copied.
bool KeepScreenshot(const std::filesystem::path& file);
// What the whole display shows now, drawn by any process, or only the X
// window `window` (of any process) when it is given; not IsOk when the
// display or the window cannot be read.
wxImage DisplayImage(unsigned long window = 0);
// DisplayImage into the screenshot folder; false when it could not be
// written.
bool ScreenshotOfTheDisplay(const std::string& name);

}  // namespace kelo::ui::testing
