// What the window tests of the main window's dialog provider share: the
// engines of the build on a profile of the test's own (EnginesFixture), a
// shown frame standing for the main window, and the provider over it.
#pragma once

#include <gtest/gtest.h>
#include <wx/frame.h>

#include "frame/dialogs/testing/engines_fixture.h"
#include "programs/kelo/window/frame_dialog_provider.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::frame::testing {

class ProviderFixture : public kelo::dialogs::testing::EnginesFixture {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(EnginesFixture::SetUp());
    window_ = new wxFrame(nullptr, wxID_ANY, "Kelo", wxDefaultPosition, wxSize(800, 600));
    window_->Show();
    ASSERT_TRUE(kelo::ui::testing::WaitUntil([&] { return window_->IsShownOnScreen(); }));
    provider_.SetParent(window_);
  }
  void TearDown() override {
    provider_.SetParent(nullptr);
    if (window_) window_->Destroy();
    kelo::ui::testing::Settle();
    EnginesFixture::TearDown();
  }

  wxFrame* window_ = nullptr;  // the toolkit's once shown
  CFrameDialogProvider provider_{app_};
};

}  // namespace kelo::frame::testing
