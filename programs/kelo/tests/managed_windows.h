// The program's windows as the window manager and the screen show them:
// the stacking order, which window is whose transient and which is
// active, and what the display holds of a window's pixels. For the tests
// that drive the built program on a display with a window manager.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/types.h>
#include <wx/image.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/sys/testing/run_command.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::main::testing {

// The managed windows of the display as the window manager keeps them.
class ManagedWindows {
 public:
  ManagedWindows() : display_(XOpenDisplay(nullptr)) {}
  ~ManagedWindows() {
    if (display_) XCloseDisplay(display_);
  }
  ManagedWindows(const ManagedWindows&) = delete;
  ManagedWindows& operator=(const ManagedWindows&) = delete;

  Window Root() const { return display_ ? DefaultRootWindow(display_) : 0; }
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
    const std::vector<Window> stacking = Stacking();
    if (!stacking.empty() && stacking.back() == window) on_top_[window] = image;
    return image;
  }

  // Whether a capture of the window shows pixels of its own where it
  // stands over its parent. Right after it is mapped, before its first
  // paint, its area still holds what stood there, which the parent's last
  // capture while it stood on top keeps. A window whose parent was never
  // captured so is taken as showing its own.
  bool ShowsItsOwn(Window window, const wxImage& image) const {
    const auto below = on_top_.find(TransientFor(window));
    if (!image.IsOk() || below == on_top_.end()) return image.IsOk();
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display_, window, below->first, 0, 0, &x, &y, &child)) return true;
    const wxImage& was = below->second;
    const wxRect overlap = wxRect(x, y, image.GetWidth(), image.GetHeight()).Intersect(wxRect(was.GetSize()));
    if (overlap.IsEmpty()) return true;
    long same = 0;
    for (int row = overlap.y; row < overlap.GetBottom() + 1; ++row)
      for (int column = overlap.x; column < overlap.GetRight() + 1; ++column)
        same += std::memcmp(image.GetData() + 3 * ((row - y) * image.GetWidth() + column - x),
                            was.GetData() + 3 * (row * was.GetWidth() + column), 3) == 0;
    // A painted window differs from what stood there in far more pixels
    // than a parent that drew a line of its own meanwhile.
    return same < static_cast<long>(overlap.width) * overlap.height * 99 / 100;
  }

  // Gives each letter of the text that no key of the keyboard bears a spare
  // key of its own, as the keyboard of the letter's language has one. The
  // typing tool presses such a key as it is; for a letter without one it
  // lends a spare key for the moment and takes it back at once, and a
  // program that looks the key up after that types nothing. A program
  // started afterwards reads the keys at its start.
  bool AddKeysFor(const std::string& utf8) const {
    std::vector<KeySym> keysyms;
    for (std::size_t at = 0; at < utf8.size();) {
      const unsigned char lead = static_cast<unsigned char>(utf8[at]);
      const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
      unsigned long letter = length == 1 ? lead : lead & (0x7F >> length);
      for (int i = 1; i < length && at + i < utf8.size(); ++i) letter = (letter << 6) | (utf8[at + i] & 0x3F);
      at += length;
      if (letter >= 0x80) keysyms.push_back(0x01000000 | letter);
    }
    return AddKeysyms(keysyms);
  }
  // Gives each of the keysyms that no key bears a spare key of its own, as
  // AddKeysFor does; false when the keyboard has too few spare keys.
  bool AddKeysyms(const std::vector<KeySym>& keysyms) const {
    if (!display_) return false;
    int low = 0, high = 0, per_key = 0;
    XDisplayKeycodes(display_, &low, &high);
    KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(low), high - low + 1, &per_key);
    if (!map) return false;
    int spare = low;
    bool added = true;
    for (std::size_t at = 0; at < keysyms.size() && added; ++at) {
      const KeySym keysym = keysyms[at];
      if (XKeysymToKeycode(display_, keysym) != 0) continue;
      while (spare <= high && !IsSpare(map + (spare - low) * per_key, per_key)) ++spare;
      added = spare <= high;
      if (added) {
        KeySym own = keysym;
        XChangeKeyboardMapping(display_, spare, 1, &own, 1);
        map[(spare - low) * per_key] = keysym;
        ++spare;
      }
    }
    XFree(map);
    XSync(display_, False);
    return added;
  }

  // The topmost window of the process when it is a dialog standing above
  // its parent, drawn and active; else 0.
  Window DialogOnTop(pid_t pid) const {
    const std::vector<Window> own = Of(pid);
    if (own.empty()) return 0;
    const Window top = own.back();
    const Window parent = TransientFor(top);
    return parent != 0 && Level(top) > Level(parent) && Active() == top ? top : 0;
  }

  // Whether what the window shows in the region changes from `before` (a
  // capture of the whole window) within the bound: a page followed, a box
  // was ticked. Only the region counts, since a text field's caret blinks
  // elsewhere.
  bool WaitChanged(Window window, const wxImage& before, wxRect region, int bound_ms) const {
    if (!before.IsOk()) return false;
    region.Intersect(wxRect(before.GetSize()));
    const wxImage was = before.GetSubImage(region);
    return kelo::ui::testing::WaitUntil([&] {
      const wxImage now = Capture(window);
      if (!now.IsOk() || now.GetSize() != before.GetSize()) return false;
      const wxImage is = now.GetSubImage(region);
      return std::memcmp(is.GetData(), was.GetData(), static_cast<size_t>(region.width * region.height * 3)) != 0;
    }, bound_ms);
  }

  // Keeps what the screen shows of the window in the tests' screenshot
  // folder and answers whether it is drawn: not one colour all over, and
  // not the black of the empty screen that a window shows until it paints
  // (or while another stands above it).
  bool KeepDrawn(Window window, const std::string& name) const {
    const wxImage image = Capture(window);
    if (!image.IsOk()) return false;
    std::filesystem::create_directories(kelo::ui::testing::ScreenshotFolder());
    const char* manager = std::getenv("KELO_GUI_TEST_WM");
    image.SaveFile(kelo::ui::testing::ScreenshotFolder() + "/" + name + "-" + (manager ? manager : "none") + ".png",
                   wxBITMAP_TYPE_PNG);
    const int pixels = image.GetWidth() * image.GetHeight();
    const unsigned char* first = image.GetData();
    const unsigned long colour = first[0] | (first[1] << 8) | (first[2] << 16);
    return kelo::ui::testing::CountPixels(image, colour, 8) < pixels * 95 / 100 &&
           kelo::ui::testing::CountPixels(image, 0x000000, 16) < pixels / 10;
  }

 private:
  static bool IsSpare(const KeySym* symbols, int count) {
    for (int i = 0; i < count; ++i)
      if (symbols[i] != NoSymbol) return false;
    return true;
  }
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
  // The last capture of each window taken while it stood on top.
  mutable std::map<Window, wxImage> on_top_;
};

// Keys and text as the keyboard gives them to the window that has the
// focus; true when xdotool could send them.
inline bool PressKeys(const std::string& keys) {
  return kelo::sys::testing::RunCommand("xdotool key --delay 50 " + keys).status == 0;
}
// A click of the first button at (x, y) of the window.
inline bool ClickIn(Window window, int x, int y) {
  return kelo::sys::testing::RunCommand("xdotool mousemove --window " + std::to_string(window) + " " +
                                        std::to_string(x) + " " + std::to_string(y) + " click 1")
             .status == 0;
}
inline bool TypeText(const std::string& text) {
  return kelo::sys::testing::RunCommand("xdotool type --delay 30 " + kelo::sys::testing::Quoted(text)).status == 0;
}

}  // namespace kelo::main::testing
