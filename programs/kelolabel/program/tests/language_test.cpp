// The window in the language of its job: the German catalog beside the
// program, and English wherever no catalog is loaded.
#include "programs/kelolabel/program/language.h"

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/propgrid/propgrid.h>
#include <wx/stockitem.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "programs/kelolabel/program/label_window.h"
#include "programs/kelolabel/program/settings_dialog.h"
#include "kits/companion/label/testing/private_cups.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::label {
namespace {

using ui::testing::Screenshot;
using ui::testing::WaitUntil;

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::SetDialogProvider(&dialogs_);
    start_.program_folder = LABEL_PROGRAM_FOLDER;
    start_.settings.printer = "Zebra";
    start_.intake.direct.lines = {"Device, 42", "01-03-2024", "B204718", "Doe", ""};
  }
  void TearDown() override {
    window_.reset();
    ui::testing::Settle();
    start_.locale.reset();
    ui::SetDialogProvider(nullptr);
  }

  // The settings list the queues of a scheduler of the test's own.
  testing::PrivateCups cups_;
  ui::testing::CAnsweringDialogs dialogs_;
  StartUp start_;
  ui::TopLevelWindowPtr<CLabelWindow> window_;
};

TEST_F(LanguageTest, AGermanJobShowsTheGermanWindow) {
  start_.intake.language = "DE";
  start_.locale = SetUpLanguage("DE", start_.program_folder);
  ASSERT_NE(start_.locale, nullptr);
  window_ = ui::MakeTopLevelWindow<CLabelWindow>(start_);
  window_->Show();
  ASSERT_TRUE(WaitUntil([&] { return window_->IsShownOnScreen(); }));
  EXPECT_EQ(window_->print_button()->GetLabel(), "Drucken");
  EXPECT_EQ(window_->GetMenuBar()->GetMenuLabelText(0), "Einstellungen");
  EXPECT_EQ(window_->grid()->GetProperty("Serial")->GetLabel(), "Seriennummer");
  EXPECT_EQ(Translated("No printer selected. Please select a printer before printing with KeloLabel!"),
            "Kein Drucker ausgewählt. Bitte wählen Sie einen Drucker, bevor Sie mit KeloLabel drucken!");
  EXPECT_TRUE(Screenshot(window_.get(), "label-window-german"));
  CSettingsDialog* settings = window_->OpenSettings(false);
  ASSERT_TRUE(WaitUntil([&] { return settings->IsShownOnScreen(); }));
  EXPECT_EQ(settings->GetTitle(), "KeloLabel - Einstellungen");
  EXPECT_EQ(settings->apply_button()->GetLabel(), wxString::FromUTF8("Übernehmen"));
  // The toolkit's own buttons and boxes, whose texts the program's catalog
  // leaves out, speak the job's language as well.
  EXPECT_EQ(wxGetStockLabel(wxID_YES, wxSTOCK_NOFLAGS).utf8_string(), "Ja");
  EXPECT_TRUE(Screenshot(settings, "label-settings-german"));
}

// English needs no catalog; a language without one, or a folder without
// the German one, leaves the texts as they stand.
TEST_F(LanguageTest, WithoutACatalogTheTextsStayEnglish) {
  const sys::testing::TempFolder empty("label_language_empty");
  const struct {
    const char* code;
    std::string folder;
  } cases[] = {{"EN", LABEL_PROGRAM_FOLDER}, {"UNKNOWN", LABEL_PROGRAM_FOLDER}, {"FR", LABEL_PROGRAM_FOLDER},
               {"DE", empty.path().string()}};
  for (const auto& c : cases) {
    const std::unique_ptr<wxLocale> locale = SetUpLanguage(c.code, c.folder);
    EXPECT_EQ(locale, nullptr) << c.code << " " << c.folder;
    EXPECT_EQ(Translated("Print"), "Print") << c.code;
  }
  start_.intake.language = "DE";
  start_.locale = SetUpLanguage("DE", empty.path());
  window_ = ui::MakeTopLevelWindow<CLabelWindow>(start_);
  EXPECT_EQ(window_->print_button()->GetLabel(), "Print");
}

}  // namespace
}  // namespace kelo::label
