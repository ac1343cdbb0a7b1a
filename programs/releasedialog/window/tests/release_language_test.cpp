// The release window's German texts: the catalog in the program folder's
// "lang", loaded for the language the controller hands over. A program of
// its own, since the loaded catalog stays for the process.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <wx/stockitem.h>
#include <wx/translation.h>

#include <algorithm>
#include <string>

#include "programs/releasedialog/window/release_dialog.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/testing/answering_dialogs.h"

namespace kelo::release {
namespace {

std::string German(const char* english) { return wxGetTranslation(wxString::FromUTF8(english)).utf8_string(); }

TEST(ReleaseLanguageTest, GermanComesFromTheCatalogInTheProgramFolder) {
  kelo::sys::testing::TempFolder folder{"release_language"};
  ASSERT_EQ(::setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1), 0);
  kelo::ui::testing::CAnsweringDialogs dialogs;
  kelo::ui::SetDialogProvider(&dialogs);
  ReleaseSettings settings;
  settings.application_path = RELEASE_APP_FOLDER;
  settings.data_path = folder.path().string();
  // No job server and no databases: their boxes, but no language box.
  const ReleaseContext context = LoadReleaseContext(std::move(settings), "abc:none:none:none:DE");
  kelo::ui::SetDialogProvider(nullptr);
  EXPECT_EQ(std::count(dialogs.texts.begin(), dialogs.texts.end(), "Can't init language"), 0);
  EXPECT_EQ(context.endpoint.language, "DE");
  EXPECT_EQ(German("Scan ON"), "Scan EIN");
  // The toolkit's own buttons and boxes, whose texts the program's
  // catalogue leaves out, speak it too.
  EXPECT_EQ(wxGetStockLabel(wxID_YES, wxSTOCK_NOFLAGS).utf8_string(), "Ja");
  EXPECT_EQ(German("Please insert password"), "Bitte Passwort eingeben");
  EXPECT_EQ(German("The instruments shown must not be used! The maximum processing count was exceeded."),
            "Die angezeigten Instrumente dürfen nicht verwendet werden! Die maximale Anzahl der Aufbereitungen "
            "wurde überschritten.");
}

}  // namespace
}  // namespace kelo::release
