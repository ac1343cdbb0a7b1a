#include "platform/ui/testing/gui_test_support.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/window.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/screenshot.h"

namespace kelo::ui::testing {
namespace {

// One round of everything the main loop would do: waiting events, posted
// calls and idle handling. Waits at most `wait_ms` for a new event.
void DispatchOnce(int wait_ms) {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (!loop || !wxTheApp) return;
  while (loop->Pending()) loop->Dispatch();
  wxTheApp->ProcessPendingEvents();
  wxTheApp->ProcessIdle();
  if (wait_ms > 0) loop->DispatchTimeout(wait_ms);
}

// Brings the window up and waits until it has been drawn.
void ShowDrawn(wxWindow* window) {
  window->Raise();
  window->Refresh();
  // The toolkit draws a resized window on its next frame, which no event
  // announces: the picture is taken once the loop has been quiet for a
  // few rounds (bounded, so a busy window is still captured).
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (int quiet = 0; quiet < 5 && std::chrono::steady_clock::now() < end;) {
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    quiet = loop && loop->Pending() ? 0 : quiet + 1;
    DispatchOnce(20);
  }
  window->Update();
}

// Writes the screenshot folder's file `name` through `write`, which writes
// the path it is given: first under a name of this process's own, then
// renamed over the file, so that a run of the same test at once never reads
// or leaves a torn picture.
bool WriteWhole(const std::string& name, const std::function<bool(const std::string&)>& write) {
  std::error_code error;
  std::filesystem::create_directories(ScreenshotFolder(), error);
  const std::filesystem::path path = std::filesystem::path(ScreenshotFolder()) / name;
  const std::string aside = path.string() + ".part-" + std::to_string(::getpid());
  if (!write(aside)) {
    std::filesystem::remove(aside, error);
    return false;
  }
  std::filesystem::rename(aside, path, error);
  if (error) std::filesystem::remove(aside, error);
  return !error;
}

}  // namespace

bool WaitUntil(const std::function<bool()>& condition, int timeout_ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= end) return condition();
    DispatchOnce(20);
  }
}

void Settle() {
  // Handlers may post more work; a few rounds let it come to rest.
  for (int round = 0; round < 5; ++round) DispatchOnce(0);
}

std::string ScreenshotFolder() { return KELO_SCREENSHOT_DIR; }

const std::filesystem::path& PrivateFolder() {
  static const sys::testing::TempFolder folder("kelo_gui_test");
  return folder.path();
}

bool KeepScreenshot(const std::filesystem::path& file) {
  return WriteWhole(file.filename().string(), [&file](const std::string& path) {
    std::error_code error;
    return std::filesystem::copy_file(file, path, std::filesystem::copy_options::overwrite_existing, error);
  });
}

bool Screenshot(wxWindow* window, const std::string& name) {
  if (!window) return false;
  ShowDrawn(window);
  // A run on a managed display keeps its pictures beside the unmanaged ones.
  const char* manager = std::getenv("KELO_GUI_TEST_WM");
  const std::string suffix = manager && *manager ? std::string("-") + manager : std::string();
  return WriteWhole(name + suffix + ".png", [window](const std::string& path) { return SaveScreenshot(window, path); });
}

// Read from the server each time: the toolkit's screen device keeps what it
// read first.
wxImage DisplayImage(unsigned long window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return wxImage();
  const Window shown = window != 0 ? static_cast<Window>(window) : DefaultRootWindow(display);
  // A window of another process may go at any moment: its errors make an
  // invalid image, not the end that Xlib's own handler would make.
  const auto previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  XWindowAttributes attributes{};
  XImage* shot = nullptr;
  if (XGetWindowAttributes(display, shown, &attributes) != 0)
    shot = XGetImage(display, shown, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  XSync(display, False);
  XSetErrorHandler(previous);
  wxImage image;
  if (shot != nullptr) {
    image.Create(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
      for (int x = 0; x < attributes.width; ++x) {
        const unsigned long pixel = XGetPixel(shot, x, y);
        image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      }
    XDestroyImage(shot);
  }
  XCloseDisplay(display);
  return image;
}

bool ScreenshotOfTheDisplay(const std::string& name) {
  const wxImage image = DisplayImage();
  return image.IsOk() && WriteWhole(name + ".png", [&image](const std::string& path) {
           return image.SaveFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG);
         });
}

int CountPixels(const wxImage& image, unsigned long colour, int tolerance) {
  if (!image.IsOk()) return 0;
  const int wanted[3] = {static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                         static_cast<int>((colour >> 16) & 0xFF)};
  const unsigned char* rgb = image.GetData();
  const long pixels = static_cast<long>(image.GetWidth()) * image.GetHeight();
  int count = 0;
  for (long pixel = 0; pixel < pixels; ++pixel, rgb += 3) {
    bool near = true;
    for (int channel = 0; channel < 3 && near; ++channel) near = std::abs(rgb[channel] - wanted[channel]) <= tolerance;
    if (near) ++count;
  }
  return count;
}

int CountScreenPixels(wxWindow* window, unsigned long colour, int tolerance) {
  if (!window) return -1;
  ShowDrawn(window);
  const wxImage image = CaptureWindow(window);
  return image.IsOk() ? CountPixels(image, colour, tolerance) : -1;
}

}  // namespace kelo::ui::testing
