// The notifier on real windows: lines appended in the log control, the
// dialog's own text, and the status text through the proxy window to the
// status control and the dialog; a destroyed window is left alone. Writes
// the screenshot "configurator-notifier" into the build tree.
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <array>
#include <string>

#include "platform/ui/testing/gui_test_support.h"
#include "frame/configurators/configurator_codes.h"
#include "frame/configurators/configurator_notifier.h"
#include "frame/configurators/configurator_proxy_wnd.h"

namespace kelo::configurators {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

constexpr int kLogId = 1001;

// Each test gets a fresh dialog with a log and a status control, three channels registered on one
// notifier, and raw pointers to the windows. wxWidgets deletes child windows with their parent, so
// the fixture never deletes the controls itself.
class NotifierWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    dialog_ = new wxDialog(nullptr, wxID_ANY, "Configurator", wxDefaultPosition, wxSize(420, 260));
    log_ = new wxTextCtrl(dialog_, kLogId, "", wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE | wxTE_READONLY);
    status_ = new wxStaticText(dialog_, wxID_ANY, "");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(log_, 1, wxEXPAND | wxALL, 8);
    sizer->Add(status_, 0, wxEXPAND | wxALL, 8);
    dialog_->SetSizer(sizer);
    proxy_ = CConfiguratorProxyWnd::Create(status_, dialog_);
    // The log is registered by its parent and control id, not by pointer, so the control has to
    // carry kLogId for the lookup to find it.
    notifier_->Register(kChannelLog, dialog_, kLogId);
    notifier_->Register(kChannelDialog, dialog_);
    notifier_->Register(kChannelStatus, proxy_);
    dialog_->Show();
    kelo::ui::testing::Settle();
  }
  void TearDown() override {
    // Destroying a top-level window is deferred in wxWidgets until the event loop is idle, so the
    // Settle that follows lets the deletion happen before the next test builds its dialog.
    if (dialog_ != nullptr) dialog_->Destroy();
    kelo::ui::testing::Settle();
  }

  wxDialog* dialog_ = nullptr;
  wxTextCtrl* log_ = nullptr;
  wxStaticText* status_ = nullptr;
  CConfiguratorProxyWnd* proxy_ = nullptr;
  CManagedObjectPtr<CConfiguratorNotifier> notifier_ = MakeManaged<CConfiguratorNotifier>();
};

TEST_F(NotifierWindows, EachChannelReachesItsWindow) {
  EXPECT_EQ(notifier_->GetWindow(kChannelLog), log_);
  EXPECT_EQ(notifier_->GetWindow(kChannelStatus), proxy_);
  EXPECT_FALSE(proxy_->IsShown());
  EXPECT_FALSE(proxy_->IsEnabled());

  notifier_->Notify(kChannelLog, "Searching the deposit folders.", kNotifyAppend);
  // The blank text must leave no trace: the value checked below has a single line break between
  // the first and the third text, and none at the end.
  notifier_->Notify(kChannelLog, "   ", kNotifyAppend | kNotifySkipBlank);
  notifier_->Notify(kChannelLog, "Step done.", kNotifyAppend);
  EXPECT_EQ(log_->GetValue(), "Searching the deposit folders.\nStep done.");
  EXPECT_EQ(log_->GetNumberOfLines(), 2);

  notifier_->Notify(kChannelDialog, "Configurator: users", 0);
  EXPECT_EQ(dialog_->GetTitle(), "Configurator: users");

  // The status reaches the status control and the dialog through the proxy.
  notifier_->Notify(kChannelStatus, "Release received", 0);
  EXPECT_EQ(status_->GetLabel(), "Release received");
  EXPECT_EQ(dialog_->GetTitle(), "Release received");
  EXPECT_EQ(proxy_->GetLabel(), "Release received");
  // The status text has just replaced the dialog's title, so a neutral title is set again before
  // the screenshot is taken.
  notifier_->Notify(kChannelDialog, "Configurator", 0);
  kelo::ui::testing::Settle();
  EXPECT_TRUE(kelo::ui::testing::Screenshot(dialog_, "configurator-notifier"));
}

TEST_F(NotifierWindows, TheProxyCopiesNoMoreThanTheBufferHolds) {
  proxy_->SetLabel("abcdef");
  EXPECT_EQ(proxy_->GetTextLength(), 6u);
  std::array<char, 6> buffer;
  buffer.fill('#');
  // The size counts the terminator: with 4, three characters and the zero at index 3 are written,
  // so index 4 must still hold the '#' fill. With 6, five characters fit and the "f" is dropped.
  EXPECT_EQ(proxy_->GetText(buffer.data(), 4), 3u);
  EXPECT_EQ(std::string(buffer.data()), "abc");
  EXPECT_EQ(buffer[4], '#') << "nothing written behind the buffer";
  EXPECT_EQ(proxy_->GetText(buffer.data(), buffer.size()), 5u);
  EXPECT_EQ(std::string(buffer.data()), "abcde");
  EXPECT_EQ(proxy_->GetText(nullptr, 4), 0u);
  EXPECT_EQ(proxy_->GetText(buffer.data(), 0), 0u);
}

TEST_F(NotifierWindows, ADestroyedWindowIsLeftAlone) {
  log_->Destroy();
  // The pointer is cleared because the control is gone; from here on the test asks only the
  // notifier about it.
  log_ = nullptr;
  kelo::ui::testing::Settle();
  EXPECT_EQ(notifier_->GetWindow(kChannelLog), nullptr);
  notifier_->Notify(kChannelLog, "late line", kNotifyAppend);
  // Without its status control the proxy still reaches the dialog.
  status_->Destroy();
  status_ = nullptr;
  kelo::ui::testing::Settle();
  notifier_->Notify(kChannelStatus, "late status", 0);
  EXPECT_EQ(dialog_->GetTitle(), "late status");
  proxy_->Destroy();
  kelo::ui::testing::Settle();
  EXPECT_EQ(notifier_->GetWindow(kChannelStatus), nullptr);
  notifier_->Notify(kChannelStatus, "after the proxy", 0);
  // With the proxy gone nothing passes the text on, so the title keeps the value from the previous
  // status.
  EXPECT_EQ(dialog_->GetTitle(), "late status");
}

}  // namespace
}  // namespace kelo::configurators
