// The main of every window test program: GoogleTest runs on the GUI thread
// of a wx application with an active event loop. Listing the tests needs no
// display, so test discovery works without one.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/image.h>
#include <wx/init.h>

#include <cstdio>

#include "platform/ui/gui_thread.h"

namespace {

class GuiTestApp : public wxApp {
 public:
  bool OnInit() override {
    SetAppName("kelo-tests");
    wxInitAllImageHandlers();
    return true;
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();

  wxApp::SetInstance(new GuiTestApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
    std::fprintf(stderr, "kelo: the window tests need a display\n");
    return 1;
  }
  int result = 0;
  {
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    kelo::ui::GuiThread::Attach();
    result = RUN_ALL_TESTS();
    kelo::ui::GuiThread::Detach();
  }
  wxTheApp->OnExit();
  wxEntryCleanup();
  return result;
}
