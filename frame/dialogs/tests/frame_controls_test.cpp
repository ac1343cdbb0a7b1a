// The frame's small controls, each in a window of its own: the bold and
// blinking button, the marquee progress bar, the animation control, the
// clipboard's text and change notice, and the helpers on child controls.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kits/dialog_kit/animate_ctrl_ext.h"
#include "kits/dialog_kit/button_ext.h"
#include "frame/dialogs/clipboard_data.h"
#include "frame/dialogs/clipboard_listener.h"
#include "kits/dialog_kit/progress_ctrl_ext.h"
#include "kits/dialog_kit/registered_message.h"
#include "kits/dialog_kit/wnd_helpers.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::dialogs {

using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// A shown frame with a panel to put controls on; destroyed at the end.
class FrameControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "Controls", wxPoint(30, 30), wxSize(320, 140));
    panel_ = new wxPanel(frame_);
  }
  void TearDown() override { frame_->Destroy(); }
  void ShowFrame() {
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return frame_->IsShownOnScreen(); }));
    Settle();
  }

  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
};

TEST_F(FrameControlsTest, AButtonOrCheckBoxIsShownBoldOrNormalAndBlinksOnOneTimerUntilStoppedOrGone) {
  struct Case {
    const char* name;
    std::function<wxWindow*(wxWindow*)> make;
  } cases[] = {
      {"button", [](wxWindow* parent) { return new wxButton(parent, 207, "Acknowledge", wxPoint(10, 10)); }},
      {"check", [](wxWindow* parent) { return new wxCheckBox(parent, 207, "Acknowledge", wxPoint(10, 10)); }},
  };
  ShowFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    wxWindow* control = c.make(panel_);
    const wxFont normal = control->GetFont();
    CButtonExt button(control, 20);
    button.SetBold(true);
    EXPECT_TRUE(button.IsBold());
    EXPECT_EQ(control->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    Settle();
    EXPECT_TRUE(Screenshot(frame_, std::string("button_ext_bold_") + c.name));
    button.SetBold(false);
    EXPECT_EQ(control->GetFont(), normal);
    Settle();
    EXPECT_TRUE(Screenshot(frame_, std::string("button_ext_normal_") + c.name));

    button.Flash(false);
    EXPECT_FALSE(button.IsFlashing());
    EXPECT_FALSE(button.IsBold()) << "stopping a button that does not blink changes nothing";
    button.Flash(true);
    button.Flash(true);
    EXPECT_TRUE(button.IsFlashing());
    int steps = 0;
    bool last = button.IsBold();
    EXPECT_TRUE(WaitUntil([&] {
      if (button.IsBold() != last) ++steps, last = button.IsBold();
      return steps >= 3;
    }));
    button.Flash(false);
    EXPECT_FALSE(button.IsFlashing());
    const bool stopped_at = button.IsBold();
    EXPECT_EQ(control->GetFont().GetWeight(), stopped_at ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);

    button.Flash(true);
    control->Destroy();
    Settle();
    EXPECT_EQ(button.GetButton(), nullptr);
    EXPECT_FALSE(button.IsFlashing()) << "the timer goes with the button";
    button.SetBold(true);
    button.Flash(true);
    EXPECT_FALSE(button.IsFlashing());
  }
}

TEST_F(FrameControlsTest, AProgressBarRunsAsAMarqueeUntilStoppedAndKeepsItsColours) {
  auto* bar = new CProgressCtrlExt(panel_, 204, 100, wxPoint(10, 10), wxSize(280, 20));
  ShowFrame();
  bar->SetValue(40);
  Settle();
  EXPECT_TRUE(Screenshot(frame_, "progress_ctrl_ext_value"));
  bar->SetMarquee(true, 0);
  EXPECT_TRUE(bar->IsMarquee());
  EXPECT_EQ(bar->GetMarqueeInterval(), CProgressCtrlExt::kDefaultMarqueeMs);
  bar->SetMarquee(true, 15);
  EXPECT_EQ(bar->GetMarqueeInterval(), 15);
  Settle();
  EXPECT_TRUE(Screenshot(frame_, "progress_ctrl_ext_marquee"));
  bar->SetMarquee(false, 0);
  EXPECT_FALSE(bar->IsMarquee());
  EXPECT_EQ(bar->GetValue(), 0);

  EXPECT_FALSE(bar->SetBarColour(*wxRED).IsOk()) << "the theme's colour before";
  EXPECT_EQ(bar->SetBarColour(*wxBLUE), *wxRED);
  EXPECT_FALSE(bar->SetBkColour(*wxWHITE).IsOk());
  EXPECT_EQ(bar->SetBkColour(wxNullColour), *wxWHITE);
}

TEST_F(FrameControlsTest, AnAnimationShowsItsPicturesInTurnWithoutEndAndStopsWhereAsked) {
  const wxColour colours[] = {*wxRED, *wxGREEN, *wxBLUE};
  auto clips = [&](UINT id) {
    std::vector<wxBitmap> frames;
    if (id != CAnimateCtrlExt::kClips[0]) return frames;
    for (const wxColour& colour : colours) {
      wxImage image(40, 40);
      image.SetRGB(wxRect(0, 0, 40, 40), colour.Red(), colour.Green(), colour.Blue());
      frames.emplace_back(image);
    }
    return frames;
  };
  auto* animation = new CAnimateCtrlExt(panel_, 100, wxPoint(10, 10), wxSize(60, 60), clips, 10);
  auto* missing = new CAnimateCtrlExt(panel_, 101, wxPoint(90, 10), wxSize(60, 60));
  ShowFrame();
  for (UINT clip : CAnimateCtrlExt::kClips) {
    EXPECT_FALSE(missing->OpenAndPlay(clip)) << "the bundles hold no clip " << clip;
    EXPECT_FALSE(missing->IsOpen());
    EXPECT_FALSE(missing->IsPlaying());
  }
  EXPECT_FALSE(animation->Open(CAnimateCtrlExt::kClips[1]));
  EXPECT_FALSE(animation->Play());

  ASSERT_TRUE(animation->OpenAndPlay(CAnimateCtrlExt::kClips[0]));
  EXPECT_EQ(animation->GetFrameCount(), 3u);
  EXPECT_TRUE(animation->IsPlaying());
  // Sampled, so a busy machine may skip a picture between two looks: every
  // picture shows, and after the last the first comes again.
  std::vector<bool> shown(3, false);
  size_t last = animation->GetFrame();
  bool wrapped = false;
  EXPECT_TRUE(WaitUntil([&] {
    const size_t now = animation->GetFrame();
    if (now < 3) shown[now] = true;
    wrapped = wrapped || now < last;
    last = now;
    return wrapped && shown[0] && shown[1] && shown[2];
  }));
  EXPECT_LT(animation->GetFrame(), 3u);

  animation->Stop();
  EXPECT_FALSE(animation->IsPlaying());
  ASSERT_TRUE(animation->ShowFrame(1));
  EXPECT_FALSE(animation->ShowFrame(3));
  EXPECT_EQ(animation->GetFrame(), 1u);
  Settle();
  EXPECT_TRUE(Screenshot(frame_, "animate_ctrl_ext_frame_1"));
  animation->Play();
  animation->StopAndShowFirst();
  EXPECT_FALSE(animation->IsPlaying());
  EXPECT_EQ(animation->GetFrame(), 0u);
  EXPECT_FALSE(animation->AcceptsFocus()) << "keys go past it";
}

TEST_F(FrameControlsTest, ClipboardTextGoesBothWaysAndTheListenerHearsEveryChange) {
  ShowFrame();
  int notices = 0;
  const UINT changed = CClipboardListener::GetChangedMessage();
  EXPECT_NE(changed, 0u);
  panel_->Bind(EVT_KELO_MESSAGE, [&](wxThreadEvent& event) {
    if (static_cast<UINT>(event.GetId()) == changed) ++notices;
  });
  CManagedObjectPtr<CClipboardListener> listener(new CClipboardListener(panel_));
  ASSERT_TRUE(listener->IsListening());
  EXPECT_TRUE(WaitUntil([&] { return notices >= 1; })) << "the first notice comes without a change";
  Settle();
  const int first = notices;

  EXPECT_FALSE(CClipboardData::PutText(""));
  ASSERT_TRUE(CClipboardData::PutText(std::string("K\xc3\xa9lo\0tail", 10)));
  EXPECT_TRUE(WaitUntil([&] { return notices > first; }));
  std::string text;
  ASSERT_TRUE(CClipboardData::GetText(text));
  EXPECT_EQ(text, "K\xc3\xa9lo") << "up to the first zero byte";

  const int before = notices;
  {
    wxClipboardLocker locker;
    ASSERT_TRUE(!!locker);
    wxTheClipboard->SetData(new wxTextDataObject("set through the toolkit"));
  }
  EXPECT_TRUE(WaitUntil([&] { return notices > before; }));
  ASSERT_TRUE(CClipboardData::GetText(text));
  EXPECT_EQ(text, "set through the toolkit");

  // A listener whose window is gone posts nothing and goes quietly.
  auto* other = new wxPanel(frame_);
  CManagedObjectPtr<CClipboardListener> orphan(new CClipboardListener(other));
  other->Destroy();
  Settle();
  ASSERT_TRUE(CClipboardData::PutText("after"));
  EXPECT_TRUE(WaitUntil([&] { return notices > before + 1; }));
  orphan = nullptr;
  listener = nullptr;
  wxTheClipboard->Clear();
}

TEST_F(FrameControlsTest, ChildControlsAreReadAndSetByIdAndAMissingOneIsNeutral) {
  using H = CWndHelpers;
  auto* edit = new wxTextCtrl(panel_, 10, "  value ");
  new wxStaticText(panel_, 11, "label");
  auto* box = new wxCheckBox(panel_, 12, "box", wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
  new wxRadioButton(panel_, 13, "radio", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  int changes = 0;
  edit->Bind(wxEVT_TEXT, [&](wxCommandEvent&) { ++changes; });

  EXPECT_EQ(H::GetDlgItemText(panel_, 10), "  value ");
  EXPECT_EQ(H::GetDlgItemText(panel_, 11), "label");
  EXPECT_TRUE(H::TextDiffers(panel_, 10, "value", false));
  EXPECT_FALSE(H::TextDiffers(panel_, 10, "value", true));
  H::SetDlgItemText(panel_, 10, "  value ", true);
  EXPECT_EQ(changes, 0) << "an equal text is left alone";
  H::SetDlgItemText(panel_, 11, "other");
  EXPECT_EQ(H::GetDlgItemText(panel_, 11), "other");
  H::ClearText(panel_, 10);
  EXPECT_FALSE(H::HasText(panel_, 10));

  H::EnableDlgItem(panel_, 11, false);
  EXPECT_FALSE(H::GetDlgItem(panel_, 11)->IsEnabled());
  H::Show(panel_, 11, false);
  EXPECT_FALSE(H::IsVisible(panel_, 11));

  box->Set3StateValue(wxCHK_UNDETERMINED);
  EXPECT_FALSE(H::GetCheck(panel_, 12)) << "undetermined is not checked";
  H::CheckMap checks{{12, true}, {13, true}};
  H::SetChecks(panel_, checks);
  EXPECT_TRUE(H::GetCheck(panel_, 12));
  EXPECT_TRUE(H::GetCheck(panel_, 13));
  H::SetCheck(panel_, 12, false);
  H::GetChecks(panel_, checks);
  EXPECT_EQ(checks, (H::CheckMap{{12, false}, {13, true}}));
  EXPECT_FALSE(H::CheckDiffers(panel_, checks, 14));
  EXPECT_EQ(checks.at(14), false) << "a missing entry is made as not checked";
  EXPECT_FALSE(H::CheckDiffers(panel_, checks, 13));

  // A missing parent or control: nothing happens, the answers are empty.
  for (wxWindow* parent : {static_cast<wxWindow*>(nullptr), static_cast<wxWindow*>(panel_)}) {
    EXPECT_FALSE(H::HasControl(parent, 99));
    EXPECT_EQ(H::GetDlgItemText(parent, 99), "");
    EXPECT_FALSE(H::GetCheck(parent, 99));
    EXPECT_FALSE(H::IsVisible(parent, 99));
    H::SetDlgItemText(parent, 99, "x");
    H::EnableDlgItem(parent, 99, false);
    H::Show(parent, 99, false);
    H::SetCheck(parent, 99, true);
  }
}

}  // namespace
}  // namespace kelo::dialogs
