// The form controls in a plain HTML window under a virtual display: the
// user list's rows from its "USER" attribute as the page builder escapes
// the names, the masked password field, both found by their ids, and a row
// chosen with the mouse shown by the list.
#include "programs/orlan/forms/html_form_controls.h"

#include <gtest/gtest.h>
#include <wx/combo.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

#include "programs/orlan/forms/user_list_popup.h"
#include "programs/orlan/forms/user_names.h"
#include "platform/corelib/text/html_escape.h"
#include "platform/ui/child_window.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

// Pulls in the object file with the tag handlers; without them the parser would skip both tags and
// no control would appear.
FORCE_LINK(orlan_forms)

namespace kelo::orlan::forms {
namespace {

using kelo::corelib::EscapeHtml;
using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::TypeText;
using kelo::ui::testing::WaitUntil;

// Escapes each name before joining, so a quote in a name cannot end the attribute, while the ":"
// between names stays plain: "a&b" and "bob" give "a&amp;b:bob".
std::string SelectOf(const std::vector<std::string>& names) {
  std::string value;
  for (std::size_t i = 0; i < names.size(); ++i) value += (i > 0 ? ":" : "") + EscapeHtml(names[i]);
  return "<select user=\"" + value + "\"></select>";
}

// One frame with an HTML window per test. The frame owns the page, so page_ is valid only until
// TearDown.
class FormControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = kelo::ui::MakeTopLevelWindow<wxFrame>(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(420, 260));
    page_ = kelo::ui::MakeChildWindow<wxHtmlWindow>(frame_.get(), wxID_ANY);
    frame_->Show();
    ASSERT_TRUE(WaitUntil([this] { return frame_->IsShownOnScreen(); }));
  }
  void TearDown() override {
    frame_.reset();
    // Lets events left over from closing the frame run before the next test opens its own.
    Settle();
  }
  // Replaces the whole page, and the earlier controls go with it. A pointer from List or Rows must
  // not be kept across a call.
  void Load(const std::string& body) {
    page_->SetPage(wxString::FromUTF8("<html><body>" + body + "</body></html>"));
    Settle();
  }
  // Looks the control up anew each time; null when the page has none or the id belongs to another
  // kind of window.
  wxComboCtrl* List() { return dynamic_cast<wxComboCtrl*>(page_->FindWindow(kUserListId)); }
  wxListViewComboPopup* Rows() {
    wxComboCtrl* list = List();
    return list != nullptr ? dynamic_cast<wxListViewComboPopup*>(list->GetPopupControl()) : nullptr;
  }
  // Needs a loaded user list, since it does not check Rows for null; the test asserts that first.
  std::vector<std::string> RowTexts() {
    std::vector<std::string> rows;
    for (long row = 0; row < Rows()->GetItemCount(); ++row) rows.push_back(Rows()->GetItemText(row).utf8_string());
    return rows;
  }

  kelo::ui::TopLevelWindowPtr<wxFrame> frame_;
  wxHtmlWindow* page_ = nullptr;
};

TEST_F(FormControlsTest, TheUserAttributeGivesOneRowPerNameInOrderWithNoneChosen) {
  struct Case {
    std::string body;
    std::vector<std::string> rows;
  };
  // "anna:" gives no row for the empty rest, but "anna::bob" gives an empty row in the middle. The
  // name "&amp;" is escaped once more by SelectOf and must be decoded just once to come back as
  // typed.
  const Case cases[] = {
      {SelectOf({"anna", "bob"}), {"anna", "bob"}},
      {"<select user=\"\"></select>", {}},
      {"<select></select>", {}},
      {"<select user=\"anna:\"></select>", {"anna"}},
      {"<select user=\"anna::bob\"></select>", {"anna", "", "bob"}},
      {SelectOf({"o\"<x", "a&b", "it's", "&amp;", "Müller"}), {"o\"<x", "a&b", "it's", "&amp;", "Müller"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Load(c.body);
    ASSERT_NE(Rows(), nullptr);
    EXPECT_EQ(RowTexts(), c.rows);
    // Filling the rows must choose none of them, so the combo's text stays empty too.
    EXPECT_EQ(Rows()->selected(), -1);
    EXPECT_EQ(List()->GetValue(), "");
    EXPECT_EQ(List()->GetName(), "comboBox");
    EXPECT_EQ(List()->GetSize(), wxSize(kFieldWidth, kFieldHeight));
  }
  EXPECT_EQ(SplitUserNames(""), std::vector<std::string>{});
  // The value ":" has an empty name before its colon and nothing after it, which makes one row and
  // not two.
  EXPECT_EQ(SplitUserNames(":"), std::vector<std::string>{""});
}

TEST_F(FormControlsTest, TheInputIsAMaskedPasswordFieldAndARowChosenWithTheMouseIsShown) {
  Load("<table><tr><td>Name:</td><td>" + SelectOf({"anna", "bob"}) +
       "</td></tr><tr><td>Password:</td><td><input></input></td></tr></table>");
  auto* password = dynamic_cast<wxTextCtrl*>(page_->FindWindow(kPasswordFieldId));
  ASSERT_NE(password, nullptr);
  ASSERT_NE(List(), nullptr);
  EXPECT_TRUE(password->HasFlag(wxTE_PASSWORD));
  EXPECT_EQ(password->GetName(), "text");
  EXPECT_EQ(password->GetValue(), "");
  // On a loaded display the first click can come before the frame takes
  // the keyboard: the user clicks again until the field has it.
  bool focused = false;
  // At most three clicks, with up to five seconds of waiting after each.
  for (int click = 0; click < 3 && !focused; ++click) {
    ASSERT_TRUE(ClickOn(password));
    focused = WaitUntil([&] { return wxWindow::FindFocus() == password; }, 5000);
  }
  ASSERT_TRUE(focused);
  // Typed keys go to the window with the focus, which is why the focus is asserted first.
  ASSERT_TRUE(TypeText("secret"));
  ASSERT_TRUE(WaitUntil([&] { return password->GetValue() == "secret"; }));
  Screenshot(frame_.get(), "orlan_form_controls");

  List()->Popup();
  // The row is clicked at its place on the screen, so the list has to be visible first.
  ASSERT_TRUE(WaitUntil([&] { return Rows()->IsShownOnScreen(); }));
  wxRect row;
  ASSERT_TRUE(Rows()->GetItemRect(1, row));
  // Row 1 is "bob". The point lies 20 pixels from the row's left edge and at half its height, in
  // the list's own coordinates.
  ASSERT_TRUE(ClickOn(Rows(), row.GetPosition() + wxPoint(20, row.height / 2)));
  // The combo takes the text over when the popup closes after the click.
  ASSERT_TRUE(WaitUntil([&] { return List()->GetValue() == "bob"; }));
  EXPECT_EQ(Rows()->selected(), 1);
  Screenshot(frame_.get(), "orlan_form_controls_chosen");
}

}  // namespace
}  // namespace kelo::orlan::forms
