#include "platform/ui/testing/gui_test_support.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/window.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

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

bool Screenshot(wxWindow* window, const std::string& name) {
  std::error_code error;
  std::filesystem::create_directories(ScreenshotFolder(), error);
  if (!window) return false;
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
  // A run on a managed display keeps its pictures beside the unmanaged ones.
  const char* manager = std::getenv("KELO_GUI_TEST_WM");
  const std::string suffix = manager && *manager ? std::string("-") + manager : std::string();
  return SaveScreenshot(window, ScreenshotFolder() + "/" + name + suffix + ".png");
}

}  // namespace kelo::ui::testing
