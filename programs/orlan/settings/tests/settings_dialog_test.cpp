// The settings dialog under a virtual display on a keyed database made and
// read back by the `sqlcipher` command line, the registry of a data set of
// the test's own, and a CUPS scheduler the test starts for the printer list.
#include "programs/orlan/settings/settings_dialog.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "kits/companion/data/testing/data_set_guard.h"
#include "platform/corelib/sqlite/testing/cipher_shell.h"
#include "kits/companion/label/label_settings.h"
#include "kits/companion/label/print_queue.h"
#include "kits/companion/label/testing/private_cups.h"
#include "platform/registry/registry.h"
#include "platform/ui/dialog_provider.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/user_input.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan::settings {
namespace {

using kelo::ui::testing::ClickOn;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// MakeDatabase, ReadBack and the second writer further down share this key with the dialog's own
// connection, so all of them open the same file.
constexpr char kKey[] = "orlan-settings-tests";

// Each row stands for one way the dialog treats a setting: types 2 and 3 with editable 1 can be
// changed, editable 2 is shown but disabled, and editable 0 or type 4 gets no property at all. The
// insertion order matters too, because the read-backs list the rows without an ORDER BY.
constexpr char kSettingsSql[] =
    "CREATE TABLE tblSystemSettings (SysSetName TEXT, SysSetValue TEXT, SysSetType INT, SysSetUserEditable INT,"
    " SysSetDescrDE TEXT, SysSetDescrEN TEXT);"
    "INSERT INTO tblSystemSettings VALUES"
    " ('ICON_SET', '1', 2, 1, 'Symbolsatz', 'Icon set'),"
    " ('USER_FIELD2', 'Feld 2', 3, 1, 'Feld zwei', 'Field two'),"
    " ('LABEL_COUNT', '3', 2, 1, 'Etiketten', 'Labels'),"
    " ('LOCKED', 'keep', 3, 2, 'Fest', 'Locked'),"
    " ('HIDDEN', 'secret', 3, 0, 'Versteckt', 'Hidden'),"
    " ('OTHER_TYPE', 'x', 4, 1, 'Andere', 'Other');";

// Gives a stored value as text whatever its type, so a DWORD 0 compares equal to "0". A missing
// key and a missing value both give nullopt, which is how the tests prove that nothing was
// written.
std::optional<std::string> RegistryText(const char* path, const char* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key) != ERROR_SUCCESS) return std::nullopt;
  char data[512] = {};
  // One byte less than the zeroed buffer, so the text stays terminated even if the value was
  // stored without its terminator.
  DWORD size = sizeof data - 1;
  DWORD type = 0;
  const LONG read = RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS) return std::nullopt;
  if (type == REG_DWORD) return std::to_string(*reinterpret_cast<DWORD*>(data));
  return std::string(data);
}

constexpr char kApplicationKey[] = "Software\\Quorvane\\Orlan\\Application";

class SettingsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { kelo::ui::SetDialogProvider(&dialogs_); }
  // The dialog goes first and Settle lets its pending events run while dialogs_ can still answer a
  // message box. The provider is unset last, because it points at a member that dies with the
  // fixture.
  void TearDown() override {
    dialog_.reset();
    Settle();
    kelo::ui::SetDialogProvider(nullptr);
  }

  // The command line creates the file before the dialog's connection opens it. A failed ASSERT
  // leaves only this helper, not the test that called it.
  void MakeDatabase(const std::string& sql = kSettingsSql) {
    const auto made = kelo::sqlite::testing::CipherShell(File(), kKey, sql);
    ASSERT_EQ(made.status, 0) << made.output;
    ASSERT_TRUE(db_.OpenKeyed(File().string(), kKey).ok());
  }
  std::filesystem::path File() const { return guard_.path() / "settings.db"; }
  // Reads through a connection of its own, so it sees what the dialog has committed and not what
  // is still pending in db_.
  std::string ReadBack(const std::string& sql) {
    return kelo::sqlite::testing::CipherShell(File(), kKey, sql).output;
  }

  // Builds the dialog with callbacks that record into the fixture: log entries become "<level>
  // <text>", for example "101 Settings Error: ...", and renamed user fields become number and name
  // pairs. Returns once the dialog is on screen, so that simulated clicks can reach it.
  void Open(bool with_db, std::vector<std::string> printers = {"<NONE>"}) {
    SettingsContext context;
    context.db = with_db ? &db_ : nullptr;
    context.printers = std::move(printers);
    context.log = [this](int level, const std::string& text) { log_.push_back(std::to_string(level) + " " + text); };
    context.user_field_renamed = [this](int field, const std::string& name) { renamed_.emplace_back(field, name); };
    dialog_ = kelo::ui::MakeTopLevelWindow<CSettingsDlg>(nullptr, wxID_ANY, kSettingsTitle, std::move(context));
    dialog_->Show();
    ASSERT_TRUE(WaitUntil([this] { return dialog_->IsShownOnScreen(); }));
    Settle();
  }
  // ChangeValue raises no text event, so the dialog does not notice the edit; ClickSave enables
  // the button itself for that reason.
  void SetDays(const std::string& days) { dialog_->warning_days().ChangeValue(wxString::FromUTF8(days)); }
  // Clicks Save and waits for either outcome: the button is disabled again after a save, or one
  // more message box than before has appeared. True therefore means only that the click was
  // handled, and callers look at dialogs_.texts to tell a save from a refusal.
  bool ClickSave() {
    const std::size_t boxes = dialogs_.texts.size();
    dialog_->save_button().Enable();
    if (!ClickOn(&dialog_->save_button())) return false;
    return WaitUntil([&] { return !dialog_->save_button().IsEnabled() || dialogs_.texts.size() > boxes; });
  }

  // Members are destroyed in reverse order, so dialog_ must stay last: it holds a pointer to db_,
  // and its callbacks write to log_ and renamed_.
  kelo::controller::data::testing::DataSetGuard guard_;
  kelo::ui::testing::CAnsweringDialogs dialogs_;
  kelo::sqlite::Database db_;
  std::vector<std::string> log_;
  std::vector<std::pair<int, std::string>> renamed_;
  kelo::ui::TopLevelWindowPtr<CSettingsDlg> dialog_;
};

TEST_F(SettingsDialogTest, NothingStoredShowsTheDefaultsAndSaveStartsDisabled) {
  Open(false);
  EXPECT_EQ(dialog_->warning_days().GetValue(), "7");
  EXPECT_FALSE(dialog_->warn_at_start().GetValue());
  EXPECT_EQ(dialog_->printer().GetStringSelection(), "<NONE>");
  EXPECT_EQ(dialog_->auth_host().GetValue(), "127.0.0.1");
  EXPECT_EQ(dialog_->auth_port().GetValue(), "3000");
  EXPECT_FALSE(dialog_->save_button().IsEnabled());
  EXPECT_EQ(dialog_->GetTitle(), kSettingsTitle);
  // A change a user makes enables it.
  ASSERT_TRUE(ClickOn(&dialog_->warn_at_start()));
  // A simulated click raises the event that programmatic setters leave out, so this covers the
  // path from a user's edit to the button.
  ASSERT_TRUE(WaitUntil([this] { return dialog_->save_button().IsEnabled(); }));
}

TEST_F(SettingsDialogTest, OnlyAWarningPeriodOfOneTo180IsStoredAndNothingElseBefore) {
  Open(false);
  // A valid change beside the bad period: if Save wrote field by field before checking them all,
  // AuthHost would turn up in the registry.
  dialog_->auth_host().ChangeValue("10.1.2.3");
  // 0 and 181 lie just outside the range; " 7" and "7d" contain a valid number but are not one as
  // a whole.
  for (const char* refused : {"0", "181", "abc", "", " 7", "7d"}) {
    SetDays(refused);
    ASSERT_TRUE(ClickSave()) << refused;
    ASSERT_FALSE(dialogs_.texts.empty());
    EXPECT_EQ(dialogs_.texts.back(), kBadWarningDays) << refused;
    EXPECT_EQ(RegistryText(kApplicationKey, "ExpiryWarn"), std::nullopt) << refused;
    EXPECT_EQ(RegistryText(kApplicationKey, "AuthHost"), std::nullopt) << refused;
    EXPECT_TRUE(dialog_->IsShown());
  }
  // Dropped so that the next loop can take an empty list as proof that no box appeared.
  dialogs_.texts.clear();
  for (const char* accepted : {"1", "180"}) {
    SetDays(accepted);
    ASSERT_TRUE(ClickSave()) << accepted;
    // The streamed front() is evaluated only when the expectation fails, and then the list has an
    // entry.
    EXPECT_TRUE(dialogs_.texts.empty()) << dialogs_.texts.front();
    EXPECT_EQ(RegistryText(kApplicationKey, "ExpiryWarn"), accepted);
  }
  EXPECT_EQ(RegistryText(kApplicationKey, "ExpiryWarnActive"), "0");
  EXPECT_EQ(RegistryText(kApplicationKey, "AuthHost"), "10.1.2.3");
  EXPECT_EQ(RegistryText(kApplicationKey, "AuthPort"), "3000");
  // Above 65535, the highest port number there is.
  dialog_->auth_port().ChangeValue("70000");
  ASSERT_TRUE(ClickSave());
  EXPECT_EQ(dialogs_.texts.back(), kBadAuthPort);
}

TEST_F(SettingsDialogTest, TheEditableRowsAreStoredAsTypedAndOnlyThey) {
  MakeDatabase();
  Open(true);
  wxPropertyGrid& grid = dialog_->grid();
  EXPECT_EQ(grid.GetPropertyByName("HIDDEN"), nullptr);
  EXPECT_EQ(grid.GetPropertyByName("OTHER_TYPE"), nullptr);
  ASSERT_NE(grid.GetPropertyByName("LOCKED"), nullptr);
  EXPECT_FALSE(grid.GetPropertyByName("LOCKED")->IsEnabled());
  EXPECT_EQ(grid.GetPropertyByName("ICON_SET")->GetLabel(), "Icon set");
  // The property carries its row's SysSetType as an attribute; USER_FIELD2 was inserted with type
  // 3.
  EXPECT_EQ(grid.GetPropertyByName("USER_FIELD2")->GetAttribute("ColType").GetLong(), 3);
  Screenshot(dialog_.get(), "orlan_settings_system_page");

  // Meanwhile another program changes the rows this dialog must leave.
  ASSERT_EQ(kelo::sqlite::testing::CipherShell(File(), kKey,
                                               "UPDATE tblSystemSettings SET SysSetValue = 'changed'"
                                               " WHERE SysSetName IN ('HIDDEN', 'LOCKED');")
                .status,
            0);
  // Choice index 1 is read back below as 2, so the stored value is not the index itself.
  grid.GetPropertyByName("ICON_SET")->SetChoiceSelection(1);
  // Quotes, a backslash and non-ASCII letters would break or change if the value were pasted into
  // the SQL text or converted on the way.
  grid.SetPropertyValue("USER_FIELD2", wxString::FromUTF8("Größe 'A' \\ \"B\""));
  grid.SetPropertyValue("LABEL_COUNT", 12);
  ASSERT_TRUE(ClickSave());
  EXPECT_TRUE(dialogs_.texts.empty());
  EXPECT_EQ(ReadBack("SELECT SysSetName, SysSetValue FROM tblSystemSettings;"),
            "ICON_SET|2\nUSER_FIELD2|Größe 'A' \\ \"B\"\nLABEL_COUNT|12\nLOCKED|keep\nHIDDEN|changed\nOTHER_TYPE|x\n");
  // The field number comes from the setting's name, 2 for USER_FIELD2, and the callback gets the
  // new text.
  EXPECT_EQ(renamed_, (std::vector<std::pair<int, std::string>>{{2, "Größe 'A' \\ \"B\""}}));
  // Saving again with the same name must not report a second rename.
  ASSERT_TRUE(ClickSave());
  EXPECT_EQ(renamed_.size(), 1u);
}

TEST_F(SettingsDialogTest, AnEmptyUserFieldOrARefusedRowSavesNothing) {
  // The trigger aborts any update that sets a value to 13, which makes one row fail in the middle
  // of an otherwise valid save.
  MakeDatabase(std::string(kSettingsSql) +
               "CREATE TRIGGER refuse BEFORE UPDATE ON tblSystemSettings WHEN NEW.SysSetValue = '13'"
               " BEGIN SELECT RAISE(ABORT, 'refused'); END;");
  Open(true);
  wxPropertyGrid& grid = dialog_->grid();
  // A valid period, so its absence from the registry at the end shows that a failed database save
  // keeps the registry untouched as well.
  SetDays("14");
  grid.GetPropertyByName("ICON_SET")->SetChoiceSelection(1);
  grid.SetPropertyValue("USER_FIELD2", wxString());
  ASSERT_TRUE(ClickSave());
  ASSERT_EQ(dialogs_.texts.size(), 1u);
  EXPECT_EQ(dialogs_.texts.back(), kEmptyUserField);
  // The refused property is selected, which leads the user to the field to fill in.
  EXPECT_EQ(grid.GetSelection(), grid.GetPropertyByName("USER_FIELD2"));

  grid.SetPropertyValue("USER_FIELD2", "Charge");
  grid.SetPropertyValue("LABEL_COUNT", 13);
  ASSERT_TRUE(ClickSave());
  ASSERT_EQ(dialogs_.texts.size(), 2u);
  EXPECT_EQ(dialogs_.texts.back().rfind("Settings Error: ", 0), 0u) << dialogs_.texts.back();
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_.front().find("101 Settings Error: "), std::string::npos) << log_.front();
  EXPECT_NE(log_.front().find("refused"), std::string::npos) << log_.front();
  // ICON_SET and USER_FIELD2 had valid new values, yet the old ones remain: the rows are saved
  // together or not at all.
  EXPECT_EQ(ReadBack("SELECT group_concat(SysSetValue, ',') FROM tblSystemSettings;"),
            "1,Feld 2,3,keep,secret,x\n");
  EXPECT_EQ(RegistryText(kApplicationKey, "ExpiryWarn"), std::nullopt);
  EXPECT_TRUE(renamed_.empty());
  EXPECT_TRUE(dialog_->IsShown());
}

TEST_F(SettingsDialogTest, ThePrintersAreTheSchedulersQueuesReversedAfterNoneAndTheChoiceReachesTheLabelProgram) {
  kelo::label::testing::PrivateCups cups;
  ASSERT_TRUE(cups.running());
  // The queues must exist before PrinterChoices asks the scheduler for them.
  for (const char* queue : {"Alpha", "Beta", "Gamma"}) ASSERT_TRUE(cups.AddQueue(queue)) << queue;
  const std::vector<std::string> printers = kelo::label::PrinterChoices();
  EXPECT_EQ(printers, (std::vector<std::string>{"<NONE>", "Gamma", "Beta", "Alpha"}));
  Open(false, printers);
  std::vector<std::string> offered;
  for (unsigned i = 0; i < dialog_->printer().GetCount(); ++i) offered.push_back(dialog_->printer().GetString(i).utf8_string());
  EXPECT_EQ(offered, printers);
  dialog_->printer().SetStringSelection("Beta");
  dialog_->warn_at_start().SetValue(true);
  ASSERT_TRUE(ClickSave());
  EXPECT_TRUE(dialogs_.texts.empty());
  // Read through the label kit's own loader, which shows that the choice is stored where that kit
  // looks for it.
  EXPECT_EQ(kelo::label::LoadLabelSettings().settings.printer, "Beta");
  EXPECT_EQ(RegistryText(kApplicationKey, "ExpiryWarnActive"), "1");
  dialog_->notebook().SetSelection(1);
  Settle();
  Screenshot(dialog_.get(), "orlan_settings_connection_page");
}

TEST_F(SettingsDialogTest, CloseEndsWithFourAndCancelWithSixteenWithoutSaving) {
  // Each button is paired with the result ShowModal must return for it.
  for (const auto& [button, result] : {std::pair{kCloseId, kClosedResult}, std::pair{kCancelId, kCancelledResult}}) {
    SettingsContext context;
    auto dialog = kelo::ui::MakeTopLevelWindow<CSettingsDlg>(nullptr, wxID_ANY, kSettingsTitle, std::move(context));
    // A valid period, which would be stored if either button saved.
    dialog->warning_days().ChangeValue("33");
    // ShowModal blocks until the dialog ends, so the click is queued beforehand and runs inside
    // the modal loop. The id is copied into the capture, while the dialog can be held by reference
    // because it outlives the loop.
    dialog->CallAfter([&dialog, id = button] {
      ASSERT_TRUE(WaitUntil([&] { return dialog->IsShownOnScreen(); }));
      ClickOn(dialog->FindWindow(id));
    });
    EXPECT_EQ(dialog->ShowModal(), result);
    EXPECT_EQ(RegistryText(kApplicationKey, "ExpiryWarn"), std::nullopt);
  }
}

}  // namespace
}  // namespace kelo::orlan::settings
