/*
 * Checks which fields of the material dialog can be edited for a given option and format, and what
 * ends the dialog. Both tests feed it a record built in memory, and the fixture records the
 * message boxes. The first test inspects the dialog without showing it. The second runs it
 * modally, with an answer that must exist before ShowModal because it acts from inside the modal
 * loop.
 */
#include <gtest/gtest.h>

#include <wx/textctrl.h>

#include <memory>
#include <string>

#include "programs/keloassign/window/material_dialog.h"
#include "programs/keloassign/window/testing/client_fixture.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/ui/testing/user_input.h"

namespace kelo::assign::testing {
namespace {

using kelo::controller::CKeloData;
using kelo::ui::testing::PressKey;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::modal::Press;
using kelo::ui::testing::modal::CModalAnswer;
namespace mid = material_ids;

// Builds a record whose material is a nested, shared child. Only option and format vary, so a
// difference between two cases comes from these two.
CKeloData Record(const std::string& option, const std::string& format) {
  auto material = std::make_shared<CKeloData>();
  material->Append("format", format);
  material->Append("ManufacturerCode", "ABCD");
  material->Append("ManufacturerName", "Maker");
  material->Append("ManufacturerLink", "#LINK");
  material->Append("MatDescription", "Gauze");
  CKeloData record;
  record.Append("option", option);
  record.Append("error", "#ERROR");
  record.Append("Material", std::shared_ptr<const CKeloData>(material));
  return record;
}

// The cast is unchecked: the id must belong to a text control of the dialog.
std::string Field(wxWindow& dialog, int id) {
  return static_cast<wxTextCtrl*>(dialog.FindWindow(id))->GetValue().utf8_string();
}

TEST_F(ClientTest, TheMaterialDialogFollowsOptionAndFormat) {
  // Option 3 appears with both formats and gives different results, so the format decides here:
  // HIBC locks the fields and keeps "ABCD", while NONE opens them and shows "NONE" as the code.
  const struct {
    const char* option;
    const char* format;
    bool editable;
    const char* code;
  } cases[] = {{"5", "HIBC", false, "ABCD"}, {"3", "HIBC", false, "ABCD"}, {"1", "NONE", true, "NONE"},
               {"3", "NONE", true, "NONE"}};
  for (const auto& c : cases) {
    CMaterialDialog dialog(nullptr, Record(c.option, c.format), "Product parameters");
    EXPECT_EQ(dialog.FindWindow(mid::kManufacturer)->IsEnabled(), c.editable) << c.option << c.format;
    EXPECT_EQ(dialog.FindWindow(mid::kLink)->IsEnabled(), c.editable) << c.option << c.format;
    EXPECT_FALSE(dialog.FindWindow(mid::kCode)->IsEnabled());
    EXPECT_EQ(Field(dialog, mid::kCode), c.code);
    // The record holds "#LINK", yet the field is expected to be empty in each case.
    EXPECT_EQ(Field(dialog, mid::kLink), "");
    EXPECT_EQ(Field(dialog, mid::kDescription), "Gauze");
  }
}

TEST_F(ClientTest, OnlyTheButtonsEndTheMaterialDialog) {
  CMaterialDialog dialog(nullptr, Record("1", "NONE"), "Product parameters");
  CModalAnswer<CMaterialDialog> answer([this](CMaterialDialog& shown) {
    kelo::ui::testing::WaitUntil([&shown] { return shown.IsShownOnScreen(); }, 5000);
    Settle();
    EXPECT_TRUE(Screenshot(&shown, "keloassign_material_dialog"));
    // The key press goes to the focused window, so a field of the dialog takes the focus first.
    shown.FindWindow(mid::kDescription)->SetFocus();
    ASSERT_TRUE(PressKey(WXK_ESCAPE));
    shown.Close();
    Settle();
    EXPECT_TRUE(shown.IsModal());
    // The link is still empty, so this OK must be refused with one box and leave the dialog open.
    ASSERT_TRUE(Press(&shown, mid::kOk));
    EXPECT_EQ(dialogs_.texts, std::vector<std::string>{"Please fill in all fields"});
    EXPECT_TRUE(shown.IsModal());
    static_cast<wxTextCtrl*>(shown.FindWindow(mid::kLink))->SetValue("http://maker");
    ASSERT_TRUE(Press(&shown, mid::kOk));
  });
  ASSERT_EQ(dialog.ShowModal(), wxID_OK);
  EXPECT_TRUE(answer.Answered());
  const CKeloData& data = dialog.data();
  // Four entries remain of the material's five, with the description first. The code is the "NONE"
  // that was shown, not the "ABCD" of the record.
  ASSERT_EQ(data.Count(), 4u);
  EXPECT_EQ(data.GetValue("ManufacturerCode"), "NONE");
  EXPECT_EQ(data.GetValue("ManufacturerLink"), "http://maker");
  EXPECT_EQ(data.At(0)->name, "MatDescription");
}

}  // namespace
}  // namespace kelo::assign::testing
