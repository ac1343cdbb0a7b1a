// The settings dialog over the window: sizes from the catalogue, the
// printer's calibration button and its bytes, and what Apply stores.
#include "programs/kelolabel/program/settings_dialog.h"

#include <stdlib.h>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "programs/kelolabel/core/label_table.h"
#include "programs/kelolabel/program/label_window.h"
#include "kits/companion/label/testing/private_cups.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"

namespace kelo::label {
namespace {

using ui::testing::ClickOn;
using ui::testing::Screenshot;
using ui::testing::WaitUntil;

// SetStringSelection changes the control without sending an event, so the event a user's choice
// would cause is built and processed by hand. The ASSERT leaves just this helper; the calling test
// runs on.
void Choose(wxChoice* choice, const wxString& text) {
  ASSERT_TRUE(choice->SetStringSelection(text)) << text;
  wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
  chosen.SetEventObject(choice);
  chosen.SetInt(choice->GetSelection());
  choice->ProcessWindowEvent(chosen);
}

// Gives each test its own registry folder, program folder, print queues and in-memory database, so
// nothing stored by one test reaches the next. The window is made later, by Open, from the start_
// prepared here.
class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned. An unset variable is kept as an empty string, since a std::string must not be
    // built from null.
    const char* shared = std::getenv("KELO_REGISTRY_DIR");
    shared_registry_ = shared != nullptr ? shared : "";
    ASSERT_EQ(::setenv("KELO_REGISTRY_DIR", registry_.path().c_str(), 1), 0);
    ui::SetDialogProvider(&dialogs_);
    const std::filesystem::path order = program_.path() / "Kelolabel" / "order";
    // copy_file does not create folders, so the catalogue's folder has to exist first.
    std::filesystem::create_directories(order);
    std::filesystem::copy_file(std::filesystem::path(LABEL_DATA) / "order_gbr.xml", order / "order_gbr.xml");
    ASSERT_TRUE(cups_.AddQueue("Zebra"));
    ASSERT_TRUE(cups_.AddQueue("Office"));
    // Zebra gets a printer language and Office gets none; the calibration test rests on this
    // difference.
    ASSERT_EQ(SavePrinterSetup("Zebra", {PrinterLanguage::kZpl, 203}), "");
    start_.program_folder = program_.path().string();
    start_.intake.language = "EN";
    start_.settings.printer = "Office";
    start_.intake.direct.lines = {"Device, 42", "01-03-2024", "B204718", "Doe", ""};
    start_.database = std::make_unique<controller::data::ManagedDB>(":memory:", "", false, [](int, const std::string&) {});
    ASSERT_EQ(start_.database->Open(""), 0);
  }
  void TearDown() override {
    // The window goes first, while the dialog provider and the test's registry folder are still in
    // place for whatever its closing sets off.
    window_.reset();
    ui::testing::Settle();
    ui::SetDialogProvider(nullptr);
    ::setenv("KELO_REGISTRY_DIR", shared_registry_.c_str(), 1);
  }
  // The mode has to be set before the window is built from start_. The returned dialog belongs to
  // the window side, so tests use it without deleting it, and not after TearDown. The wait is an
  // EXPECT because an ASSERT cannot stand in a function that returns a value.
  CSettingsDialog* Open(LabelMode mode) {
    start_.intake.mode = mode;
    window_ = ui::MakeTopLevelWindow<CLabelWindow>(start_);
    window_->Show();
    CSettingsDialog* dialog = window_->OpenSettings(false);
    EXPECT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
    return dialog;
  }

  sys::testing::TempFolder registry_{"label_dialog_registry"};
  sys::testing::TempFolder program_{"label_dialog_program"};
  std::string shared_registry_;
  testing::PrivateCups cups_;
  ui::testing::CAnsweringDialogs dialogs_;
  StartUp start_;
  ui::TopLevelWindowPtr<CLabelWindow> window_;
};

TEST_F(SettingsDialogTest, ALabelSizeSetsTheFieldsTheTextSizeAndThePreview) {
  CSettingsDialog* dialog = Open(LabelMode::kDirect);
  ASSERT_EQ(dialog->size_choice()->GetCount(), 4u);  // the hint and three rolls
  struct Case {
    int entry;
    const char* width;
    const char* height;
    int text_size;
  };
  // Entry 3 goes first because the window starts with a width of 52, as the zero-width test shows;
  // entry 1 alone would leave that width unchanged and prove little.
  for (const Case& c : {Case{3, "40", "20", 6}, Case{1, "52", "25", 8}}) {
    Choose(dialog->size_choice(), dialog->size_choice()->GetString(c.entry));
    EXPECT_EQ(dialog->width_field()->GetValue(), c.width);
    EXPECT_EQ(dialog->height_field()->GetValue(), c.height);
    EXPECT_EQ(dialog->edited().text.size, c.text_size);
    // The window's look follows the choice at once, before Apply.
    EXPECT_EQ(window_->look().settings.text.size, c.text_size);
  }
  EXPECT_TRUE(dialog->expiry_field()->IsEnabled());
  EXPECT_TRUE(dialogs_.texts.empty());
  // Other expiry days give the label's date line its new range.
  dialog->expiry_field()->SetValue(30);
  dialog->Apply();
  EXPECT_EQ(window_->look().lines[1], "01-03-2024 - 31-03-2024");
}

TEST_F(SettingsDialogTest, APrinterOfAKnownLanguageCalibratesWithItsBytes) {
  CSettingsDialog* dialog = Open(LabelMode::kDirect);
  // The dialog opens on Office, which has no stored language, so the button starts hidden.
  EXPECT_FALSE(dialog->calibrate_button()->IsShown());
  Choose(dialog->printer_choice(), "Zebra");
  ASSERT_TRUE(dialog->calibrate_button()->IsShown());
  EXPECT_EQ(window_->look().settings.printer, "Zebra");
  // IsShown just reads the control's flag; the click needs the button really on the screen, hence
  // this second wait.
  ASSERT_TRUE(WaitUntil([&] { return dialog->calibrate_button()->IsShownOnScreen(); }));
  EXPECT_TRUE(Screenshot(dialog, "label-settings-calibration"));
  ASSERT_TRUE(ClickOn(dialog->calibrate_button()));
  // The 11 bytes are the 9 characters of ^XA~JC^XZ, a form feed and a NUL. The NUL is added as a
  // single char, because a string built from a literal would end before it.
  EXPECT_EQ(cups_.Received("Zebra", 11), std::string("^XA~JC^XZ\f") + '\0');
  Choose(dialog->printer_choice(), "Office");
  EXPECT_FALSE(dialog->calibrate_button()->IsShown());
}

TEST_F(SettingsDialogTest, ApplyStoresWhatTheDialogShows) {
  CSettingsDialog* dialog = Open(LabelMode::kDirect);
  Choose(dialog->size_choice(), dialog->size_choice()->GetString(2));
  ASSERT_TRUE(dialog->apply_button()->IsEnabled());
  ASSERT_TRUE(ClickOn(dialog->apply_button()));
  // The button going grey marks the end of the click's handling; reading the settings before that
  // could find the old ones.
  ASSERT_TRUE(WaitUntil([&] { return !dialog->apply_button()->IsEnabled(); }));
  const LoadedSettings stored = LoadLabelSettings();
  ASSERT_TRUE(stored.key_found);
  EXPECT_EQ(stored.settings.width_mm, 60);
  EXPECT_EQ(stored.settings.height_mm, 30);
  EXPECT_EQ(stored.settings.text, (FontSetting{"Arial", 8, 90, 92}));
  EXPECT_EQ(stored.settings.printer, "Office");
}

// Each font button opens the font dialog on its font; a chosen font shows
// beside it and is stored as the settings' codes, a cancel changes nothing.
TEST_F(SettingsDialogTest, TheFontButtonsChooseTheFontsThatApplyStores) {
  CSettingsDialog* dialog = Open(LabelMode::kDirect);
  // Each queued font answers one font dialog. With the queue empty the dialog counts as cancelled,
  // which the bar code button's first click uses.
  dialogs_.fonts.push_back({"DejaVu Serif", 10, wxFONTSTYLE_ITALIC, 600});
  ASSERT_TRUE(ClickOn(dialog->text_font_button()));
  ASSERT_TRUE(WaitUntil([&] { return dialog->text_font_label()->GetLabel() == "DejaVu Serif, 10"; }));
  ASSERT_EQ(dialogs_.font_requests.size(), 1u);
  EXPECT_EQ(dialogs_.font_requests[0], (ui::FontChoice{"Arial", 8, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD}));
  EXPECT_TRUE(dialog->apply_button()->IsEnabled());
  ASSERT_TRUE(ClickOn(dialog->bar_code_font_button()));
  // A cancel leaves the label as it was, so the wait watches the count of requests instead; the
  // label must still show the starting font.
  ASSERT_TRUE(WaitUntil([&] { return dialogs_.font_requests.size() == 2u; }));
  EXPECT_EQ(dialog->bar_code_font_label()->GetLabel(), "Bar-Code 39, 18");
  dialogs_.fonts.push_back({kCode128Face, 20, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_LIGHT});
  ASSERT_TRUE(ClickOn(dialog->bar_code_font_button()));
  ASSERT_TRUE(WaitUntil([&] { return dialog->bar_code_font_label()->GetLabel() == "Code-128, 20"; }));
  ASSERT_TRUE(ClickOn(dialog->apply_button()));
  ASSERT_TRUE(WaitUntil([&] { return !dialog->apply_button()->IsEnabled(); }));
  // The last two numbers are style and weight: italic becomes 93 and normal 90, light becomes 91
  // and bold 92. The chosen weight 600 is stored as 92, the same code as bold.
  const FontSetting text{"DejaVu Serif", 10, 93, 92};
  const FontSetting bar_code{kCode128Face, 20, 90, 91};
  EXPECT_EQ(window_->look().settings.text, text);
  const LoadedSettings stored = LoadLabelSettings();
  // A stored italic style is written but starts as normal.
  EXPECT_EQ(stored.settings.text, (FontSetting{"DejaVu Serif", 10, 90, 92}));
  EXPECT_EQ(stored.settings.bar_code, bar_code);
  EXPECT_TRUE(Screenshot(dialog, "label-settings-fonts"));
}

// A width of 0 is accepted in the field, but Apply keeps the 52 in use, both in the window and in
// the store, and the preview still has a valid bitmap.
TEST_F(SettingsDialogTest, AZeroWidthKeepsTheLastSize) {
  CSettingsDialog* dialog = Open(LabelMode::kDirect);
  ASSERT_TRUE(ClickOn(dialog->width_field()));
  // Selecting the old text lets the typed 0 replace it; otherwise the digit would join the number
  // already there.
  dialog->width_field()->SelectAll();
  ASSERT_TRUE(ui::testing::TypeText("0"));
  ASSERT_TRUE(WaitUntil([&] { return dialog->width_field()->GetValue() == "0"; }));
  ASSERT_TRUE(ClickOn(dialog->apply_button()));
  ASSERT_TRUE(WaitUntil([&] { return !dialog->apply_button()->IsEnabled(); }));
  EXPECT_EQ(window_->look().settings.width_mm, 52);
  EXPECT_EQ(LoadLabelSettings().settings.width_mm, 52);
  EXPECT_TRUE(window_->preview()->GetBitmap().IsOk());
}

// The table and its row are made before Open, since the database starts empty and the window is
// built for a release job. Unlike in the direct job of the first test, the expiry field is then
// disabled.
TEST_F(SettingsDialogTest, TheExpiryDaysAreTheReleaseJobsOwn) {
  ASSERT_EQ(CreateLabelTable(*start_.database, LabelMode::kRelease), "");
  ASSERT_TRUE(start_.database->Execute("INSERT INTO OrlanData(MedDevice, Serial, Program, User, RelDate, BarCode, "
                                       "KeloCharge, MedProdName) VALUES ('V', 'S', 'P', 'U', '2024-03-01', '12', '7', 'M')"));
  CSettingsDialog* dialog = Open(LabelMode::kRelease);
  EXPECT_FALSE(dialog->expiry_field()->IsEnabled());
}

}  // namespace
}  // namespace kelo::label
