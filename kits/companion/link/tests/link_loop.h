// The toolkit's loop of the link's tests: the pending events of the link
// thread's results are handled while a test waits for a condition.
#pragma once

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace kelo::controller::link::testing {

class LinkLoop {
 public:
  LinkLoop() {
    static const bool initialised = [] {
      // The toolkit owns the application object it is handed.
      wxApp::SetInstance(new wxAppConsole);
      const bool ready = wxInitialize();
      std::atexit([] { wxUninitialize(); });
      return ready;
    }();
    ready_ = initialised;
    loop_ = std::make_unique<wxConsoleEventLoop>();
    active_ = std::make_unique<wxEventLoopActivator>(loop_.get());
  }

  // True as soon as the condition holds, false once the bound passed.
  template <class Condition>
  bool RunUntil(Condition&& condition, std::chrono::milliseconds bound) {
    const auto end = std::chrono::steady_clock::now() + bound;
    while (ready_ && !condition()) {
      if (std::chrono::steady_clock::now() >= end) return false;
      loop_->DispatchTimeout(5);
      wxTheApp->ProcessPendingEvents();
    }
    return ready_;
  }

 private:
  bool ready_ = false;
  std::unique_ptr<wxConsoleEventLoop> loop_;
  std::unique_ptr<wxEventLoopActivator> active_;
};

}  // namespace kelo::controller::link::testing
