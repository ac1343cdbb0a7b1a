// The filter edit field: what it lets through while typed, pasted and cut,
// how it shows a text that does not match, and its failures.
#include "views/common/filter_edit.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/tooltip.h>
#include <wx/uiaction.h>

#include <vector>

#include "platform/ui/dialog_provider.h"
#include "platform/ui/message_box.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::views {
namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

constexpr const char* kNumber = "(0|[-]?[1-9][0-9]*)?";
constexpr const char* kDate = "[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}";

// Keeps the texts of the boxes shown.
class CBoxRecorder : public kelo::ui::IDialogProvider {
 public:
  CBoxRecorder() { kelo::ui::SetDialogProvider(this); }
  ~CBoxRecorder() override { kelo::ui::SetDialogProvider(nullptr); }
  int ShowMessageBox(const kelo::ui::MessageBoxRequest& request) override {
    texts.push_back(request.text);
    return kelo::ui::IDOK;
  }
  std::optional<std::string> ChooseFile(const kelo::ui::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(const kelo::ui::FolderRequest&) override { return std::nullopt; }
  std::vector<std::string> texts;
};

class FilterEdit : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "filter edit", wxDefaultPosition, wxSize(320, 160));
    panel_ = new wxPanel(frame_);
    auto* column = new wxBoxSizer(wxVERTICAL);
    field_ = new CFilterEdit(panel_, 101);
    other_ = new wxTextCtrl(panel_, 102);
    column->Add(field_, 0, wxEXPAND | wxALL, 8);
    column->Add(other_, 0, wxEXPAND | wxALL, 8);
    panel_->SetSizer(column);
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return field_->IsShownOnScreen(); }));
    Settle();
  }
  void TearDown() override { frame_->Destroy(); }

  void Focus(wxWindow* window) {
    window->SetFocus();
    ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == window; }));
    // The focus events follow the request.
    Settle();
  }
  void Type(const std::string& keys) {
    wxUIActionSimulator input;
    for (char key : keys) {
      const size_t before = field_->GetValue().length();
      input.Char(key);
      // A refused key changes nothing: wait for what the key press did.
      WaitUntil([&] { return field_->GetValue().length() != before; }, 2000);
    }
  }

  wxFrame* frame_ = nullptr;
  wxPanel* panel_ = nullptr;
  CFilterEdit* field_ = nullptr;
  wxTextCtrl* other_ = nullptr;
};

TEST_F(FilterEdit, TypedKeysPassOnlyWhileTheTextCanStillMatch) {
  ASSERT_TRUE(field_->SetRegEx(kNumber));
  Focus(field_);
  Type("-");
  EXPECT_EQ(field_->GetValue(), "-");
  Type("0");
  EXPECT_EQ(field_->GetValue(), "-");
  Type("5");
  EXPECT_EQ(field_->GetValue(), "-5");
  Focus(other_);
  EXPECT_TRUE(field_->IsValid());
  EXPECT_FALSE(field_->ShowsError());

  // Backspace over the last digit of "-50" leaves "-5"; deleting the "5"
  // would leave "-0", which can never match.
  Focus(field_);
  field_->ChangeValue("-50");
  field_->SetSelection(2, 3);
  wxUIActionSimulator input;
  input.Char(WXK_BACK);
  ASSERT_TRUE(WaitUntil([&] { return field_->GetValue() == "-5"; }));
  field_->ChangeValue("-50");
  field_->SetSelection(1, 2);
  input.Char(WXK_DELETE);
  Settle();
  EXPECT_EQ(field_->GetValue(), "-50");
}

TEST_F(FilterEdit, APasteIsCutToTheLimitAndTakenOnlyWhenThatPartCanMatch) {
  ASSERT_TRUE(field_->SetRegEx("[0-9]*"));
  field_->SetMaxLength(3);
  struct Case {
    const char* before;
    const char* pasted;
    const char* after;
  };
  for (const Case& c : std::vector<Case>{{"", "12345", "123"},  // only what fits
                                         {"", "12ab", ""},      // "12a" cannot match
                                         {"9", "1x", "9"},      // "91x" cannot match
                                         {"9", "12345", "912"},
                                         {"12", "", "12"}}) {
    field_->ChangeValue(c.before);
    field_->SetInsertionPointEnd();
    field_->PasteText(c.pasted);
    EXPECT_EQ(field_->GetValue(), c.after) << c.before << " + " << c.pasted;
  }
}

TEST_F(FilterEdit, APartialTextShowsTheWavyUnderlineUntilTheNextKeyPress) {
  ASSERT_TRUE(field_->SetRegEx(kDate));
  Focus(field_);
  Type("01.02");
  Focus(other_);
  EXPECT_TRUE(field_->ShowsError());
  ASSERT_TRUE(WaitUntil([&] { return field_->ShowsUnderline(); }));
  Settle();
  EXPECT_TRUE(Screenshot(frame_, "filter_edit_wavy_underline"));

  Focus(field_);
  wxUIActionSimulator input;
  input.Char(WXK_END);
  ASSERT_TRUE(WaitUntil([&] { return !field_->ShowsUnderline(); }));
  EXPECT_FALSE(field_->ShowsError());

  // By colour instead: red and white, and no line.
  field_->SetErrorDisplay(true, true, false);
  Focus(other_);
  EXPECT_TRUE(field_->ShowsError());
  EXPECT_FALSE(field_->ShowsUnderline());
  EXPECT_EQ(field_->GetBackgroundColour(), wxColour(255, 0, 0));
  EXPECT_EQ(field_->GetForegroundColour(), wxColour(255, 255, 255));
  Settle();
  EXPECT_TRUE(Screenshot(frame_, "filter_edit_error_colours"));
  // Errors not shown: the normal look.
  field_->SetErrorDisplay(false, true, false);
  EXPECT_NE(field_->GetBackgroundColour(), wxColour(255, 0, 0));
  EXPECT_FALSE(field_->ShowsUnderline());
}

TEST_F(FilterEdit, ColoursFollowTheFocus) {
  field_->SetFocusBackground(wxColour(255, 255, 200));
  field_->SetNormalBackground(wxColour(230, 230, 230));
  field_->SetNormalText(wxColour(0, 0, 128));
  // The toolkit tells the field of its focus a while after it moved, on a
  // busy machine later than Focus settles.
  Focus(field_);
  EXPECT_TRUE(WaitUntil([&] { return field_->GetBackgroundColour() == wxColour(255, 255, 200); }));
  Focus(other_);
  EXPECT_TRUE(WaitUntil([&] { return field_->GetBackgroundColour() == wxColour(230, 230, 230); }));
  EXPECT_EQ(field_->GetForegroundColour(), wxColour(0, 0, 128));
}

TEST_F(FilterEdit, ABadPatternIsShownInABoxAndTheOldOneStays) {
  CBoxRecorder boxes;
  ASSERT_TRUE(field_->SetRegEx(kNumber));
  EXPECT_FALSE(field_->SetRegEx("(unclosed"));
  ASSERT_EQ(boxes.texts.size(), 1u);
  EXPECT_EQ(boxes.texts[0].rfind("SetRegEx failed:\r\n", 0), 0u) << boxes.texts[0];
  EXPECT_GT(boxes.texts[0].size(), std::string("SetRegEx failed:\r\n").size());
  EXPECT_EQ(field_->pattern(), kNumber);
  EXPECT_TRUE(field_->Accepts("-"));
  EXPECT_FALSE(field_->Accepts("x"));
}

TEST_F(FilterEdit, ASharedExpressionIsTheCallersAndAReleasedOneComesBack) {
  auto shared = std::make_shared<const boost::regex>("[a-c]*");
  auto* sharing = new CFilterEdit(panel_, 103, true, false, shared);
  EXPECT_FALSE(sharing->SetRegEx(".*"));
  EXPECT_TRUE(sharing->Accepts("abc"));
  EXPECT_FALSE(sharing->Accepts("abd"));

  auto* releasing = new CFilterEdit(panel_, 104, true, true);
  panel_->GetSizer()->Add(releasing, 0, wxEXPAND | wxALL, 8);
  panel_->Layout();
  ASSERT_TRUE(releasing->SetRegEx(kNumber));
  // Without its expression (no focus yet) it still checks by its pattern.
  EXPECT_FALSE(releasing->Accepts("-0"));
  Focus(releasing);
  Focus(other_);
  EXPECT_FALSE(releasing->Accepts("-0"));
  EXPECT_TRUE(releasing->Accepts("-7"));
}

TEST_F(FilterEdit, AToolTipGoesToTheWindowNamed) {
  EXPECT_TRUE(field_->SetToolTip(panel_, 101, "A number"));
  ASSERT_TRUE(field_->GetToolTip());
  EXPECT_EQ(field_->GetToolTip()->GetTip(), "A number");
  EXPECT_TRUE(field_->SetToolTip(panel_, 102, "The other one"));
  ASSERT_TRUE(other_->GetToolTip());
  EXPECT_EQ(other_->GetToolTip()->GetTip(), "The other one");
  EXPECT_FALSE(field_->SetToolTip(panel_, 999, "nobody"));
}

}  // namespace
}  // namespace kelo::views
