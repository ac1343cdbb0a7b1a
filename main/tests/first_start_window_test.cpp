// The first start of the built program as a user makes it: a fresh
// profile, the plug-ins as the build registers them, the program's own main
// and event loop, on a display with a window manager. The checks look from
// outside the program, as the user does: the window manager's stacking
// order and what the screen shows of each window.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <wx/image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "main/tests/program_fixture.h"
#include "platform/sys/testing/run_command.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::main {
namespace {

namespace fs = std::filesystem;
using kelo::ui::testing::CountPixels;
using kelo::ui::testing::ScreenshotFolder;
using kelo::ui::testing::WaitUntil;
using testing::KeloProgram;

// The managed windows of the display as the window manager keeps them.
class ManagedWindows {
 public:
  ManagedWindows() : display_(XOpenDisplay(nullptr)) {}
  ~ManagedWindows() {
    if (display_) XCloseDisplay(display_);
  }
  ManagedWindows(const ManagedWindows&) = delete;
  ManagedWindows& operator=(const ManagedWindows&) = delete;

  // From the bottom to the top.
  std::vector<Window> Stacking() const {
    return Windows(DefaultRootWindow(display_), "_NET_CLIENT_LIST_STACKING");
  }
  // The process's windows, from the bottom to the top.
  std::vector<Window> Of(pid_t pid) const {
    std::vector<Window> own;
    for (Window window : Stacking())
      if (Number(window, "_NET_WM_PID", XA_CARDINAL) == pid) own.push_back(window);
    return own;
  }
  Window TransientFor(Window window) const {
    const std::vector<Window> parent = Windows(window, "WM_TRANSIENT_FOR");
    return parent.empty() ? 0 : parent.front();
  }
  Window Active() const {
    const std::vector<Window> active = Windows(DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW");
    return active.empty() ? 0 : active.front();
  }
  // Where the window stands in the stacking order; -1 when it is not managed.
  int Level(Window window) const {
    const std::vector<Window> stacking = Stacking();
    for (size_t i = 0; i < stacking.size(); ++i)
      if (stacking[i] == window) return static_cast<int>(i);
    return -1;
  }
  std::string Title(Window window) const {
    const std::string bytes = Property(window, "_NET_WM_NAME", XInternAtom(display_, "UTF8_STRING", False));
    return bytes;
  }
  // What the display holds of the window's own pixels: what stands above
  // it is not drawn there.
  wxImage Capture(Window window) const {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) return wxImage();
    XImage* pixels = XGetImage(display_, window, 0, 0, static_cast<unsigned>(attributes.width),
                               static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!pixels) return wxImage();
    wxImage image(attributes.width, attributes.height);
    for (int y = 0; y < attributes.height; ++y)
      for (int x = 0; x < attributes.width; ++x) {
        const unsigned long pixel = XGetPixel(pixels, x, y);
        image.SetRGB(x, y, (pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
      }
    XDestroyImage(pixels);
    return image;
  }

 private:
  std::vector<Window> Windows(Window window, const char* name) const {
    const std::string bytes = Property(window, name, XA_WINDOW);
    std::vector<Window> windows(bytes.size() / sizeof(long));
    for (size_t i = 0; i < windows.size(); ++i) windows[i] = reinterpret_cast<const unsigned long*>(bytes.data())[i];
    return windows;
  }
  long Number(Window window, const char* name, Atom type) const {
    const std::string bytes = Property(window, name, type);
    return bytes.size() >= sizeof(long) ? *reinterpret_cast<const long*>(bytes.data()) : -1;
  }
  std::string Property(Window window, const char* name, Atom type) const {
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (!display_ || XGetWindowProperty(display_, window, XInternAtom(display_, name, False), 0, 4096, False, type,
                                        &actual, &format, &items, &after, &data) != Success || !data)
      return {};
    // 32-bit items come as longs.
    const size_t size = format == 32 ? items * sizeof(long) : items * static_cast<size_t>(format) / 8;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    XFree(data);
    return bytes;
  }

  Display* display_;
};

// The first start as the program is started by hand: no test views.
class FirstStart : public KeloProgram {
 protected:
  FirstStart() { register_test_views_ = false; }

  // The topmost window of the program when it is a dialog standing above
  // its parent, drawn and active; else 0.
  Window DialogOnTop(pid_t kelo) const {
    const std::vector<Window> own = windows_.Of(kelo);
    if (own.empty()) return 0;
    const Window top = own.back();
    const Window parent = windows_.TransientFor(top);
    return parent != 0 && windows_.Level(top) > windows_.Level(parent) && windows_.Active() == top ? top : 0;
  }

  // Keeps what the screen shows of the window and answers whether it is
  // drawn: not one colour all over, and not the black of the empty screen
  // that a window shows until it paints (or while another stands above it).
  bool KeepDrawn(Window window, const std::string& name) const {
    const wxImage image = windows_.Capture(window);
    if (!image.IsOk()) return false;
    fs::create_directories(ScreenshotFolder());
    image.SaveFile(ScreenshotFolder() + "/" + name + "-" + std::getenv("KELO_GUI_TEST_WM") + ".png",
                   wxBITMAP_TYPE_PNG);
    const int pixels = image.GetWidth() * image.GetHeight();
    const unsigned char* first = image.GetData();
    const unsigned long colour = first[0] | (first[1] << 8) | (first[2] << 16);
    return CountPixels(image, colour, 8) < pixels * 95 / 100 && CountPixels(image, 0x000000, 16) < pixels / 10;
  }

  ManagedWindows windows_;
};

TEST_F(FirstStart, UnderAWindowManagerTheCompanyPageAndTheAssistantOpenDrawnAboveTheMainWindow) {
  const char* manager = std::getenv("KELO_GUI_TEST_WM");
  if (!manager || !*manager) GTEST_SKIP() << "the stacking order is the window manager's";
  locale_ = "C.UTF-8";
  const pid_t kelo = Spawn({bin("kelo")}, "kelo.log");
  ASSERT_GT(kelo, 0);
  // The main window, then the company page over it.
  ASSERT_TRUE(WaitUntil([&] {
    for (Window window : windows_.Of(kelo))
      if (windows_.TransientFor(window) != 0) return true;
    return false;
  }, 120000)) << Log();
  Window company = 0;
  EXPECT_TRUE(WaitUntil([&] { return (company = DialogOnTop(kelo)) != 0; }, 10000))
      << "the first dialog stands below its parent or is not active";
  ASSERT_NE(company, 0u);
  EXPECT_EQ(windows_.Title(company), "Users");
  const Window main_window = windows_.TransientFor(company);
  // Drawn while it stays on top: a window raised above it later hides it.
  EXPECT_TRUE(WaitUntil([&] { return KeepDrawn(company, "first-start-company") && DialogOnTop(kelo) == company; },
                        10000))
      << "not drawn on top";
  // It takes the mouse: a click on Cancel, the last button of its
  // bottom-right corner, leaves it for the set-up assistant.
  const wxSize size = windows_.Capture(company).GetSize();
  ASSERT_EQ(kelo::sys::testing::RunCommand("xdotool mousemove --window " + std::to_string(company) + " " +
                                           std::to_string(size.x - 70) + " " + std::to_string(size.y - 28) +
                                           " click 1")
                .status,
            0);
  Window assistant = 0;
  ASSERT_TRUE(WaitUntil([&] { return (assistant = DialogOnTop(kelo)) != 0 && assistant != company; }, 60000))
      << "no dialog above the main window after the company page";
  EXPECT_EQ(windows_.TransientFor(assistant), main_window);
  EXPECT_TRUE(WaitUntil([&] { return KeepDrawn(assistant, "first-start-assistant") && DialogOnTop(kelo) == assistant; },
                        10000))
      << "not drawn on top";
}

}  // namespace
}  // namespace kelo::main
