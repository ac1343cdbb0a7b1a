#include "programs/controlleradmin/log_view.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "programs/controlleradmin/backup_dialog.h"
#include "programs/controlleradmin/system_user_dialog.h"
#include "kits/companion/admin/testing/scripted_prompt.h"
#include "kits/companion/admin_texts/translated_text.h"
#include "kits/companion/data/testing/data_set_guard.h"
#include "kits/companion/data/updater.h"
#include "platform/corelib/sqlite/database.h"
#include "engines/internet/testing/service_process.h"
#include "kits/companion/launcher/program_launcher.h"
#include "engines/internet/testing/test_certificate.h"
#include "platform/crypto/testing/installation_key_guard.h"
#include "platform/ui/testing/user_input.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/ui/testing/answering_dialogs.h"
#include "platform/ui/testing/desktop_chooser.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/catalog_language.h"
#include "platform/ui/top_level_window.h"

namespace kelo::controller_admin {
namespace {

using kelo::ui::CatalogLanguage;
using kelo::ui::SetUpCatalogLanguage;

using kelo::controller_admin::testing::ScriptedPrompt;
using kelo::sys::testing::TempFolder;
using kelo::ui::MakeTopLevelWindow;

struct AdminFixture {
  // The side files it saves are sealed with an installation key of its own.
  kelo::crypto::testing::InstallationKeyGuard key;
  TempFolder data{"controller_admin_view"};
  kelo::ui::testing::CAnsweringDialogs dialogs;
  InstanceNoticeSender sender;
  AdminFixture() {
    std::filesystem::create_directories(data.path() / "conf");
    std::ofstream(data.path() / "svr.log") << "01.12.2026 10:00:00: Controller started\r\n"
                                           << "01.12.2026 10:00:01: Listening on port 3000\r\n";
    kelo::ui::SetDialogProvider(&dialogs);
  }
  ~AdminFixture() { kelo::ui::SetDialogProvider(nullptr); }
  LogViewSetup Setup(bool administrator, bool mykelo) const {
    return {data.path(), mykelo, true, administrator, {"AdminViewNobody" + std::to_string(::getpid()), "none"}};
  }
};

// Sends a menu command the way the menu bar hands it to the frame.
void Choose(CLogView& view, int id, bool checked = false) {
  wxCommandEvent event(wxEVT_MENU, id);
  event.SetEventObject(&view);
  event.SetInt(checked ? 1 : 0);
  view.GetEventHandler()->ProcessEvent(event);
}

TEST(LogViewTest, ShowsTheLogAndTheMenusOfItsSetup) {
  AdminFixture fixture;
  ScriptedPrompt prompt({});
  struct Case {
    bool administrator;
    bool mykelo;
  };
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    auto view = MakeTopLevelWindow<CLogView>(fixture.Setup(c.administrator, c.mykelo), prompt, fixture.sender);
    view->Show();
    kelo::ui::testing::Settle();
    EXPECT_NE(view->log_text()->GetValue().Find("Listening on port 3000"), wxNOT_FOUND);
    wxMenuBar* bar = view->GetMenuBar();
    EXPECT_EQ(bar->FindItem(kIdSystemUser) != nullptr, c.mykelo);
    EXPECT_EQ(bar->FindItem(kIdCopyGdtDocs) != nullptr, !c.mykelo);
    EXPECT_EQ(bar->IsEnabled(kIdTcpPort), c.administrator);
    EXPECT_EQ(bar->IsEnabled(kIdRovuConnection), c.administrator);
    EXPECT_TRUE(bar->IsEnabled(kIdRefresh));
    if (c.administrator) EXPECT_TRUE(kelo::ui::testing::Screenshot(view.get(), "controller_admin_main_window"));
  }
}

TEST(LogViewTest, APortCommandSavesTheFileAndAsksForARestartWithoutController) {
  AdminFixture fixture;
  ScriptedPrompt prompt({"4100"});
  auto view = MakeTopLevelWindow<CLogView>(fixture.Setup(true, false), prompt, fixture.sender);
  Choose(*view, kIdTcpPort);
  EXPECT_EQ(view->mirror().tcp_port, 4100);
  std::ifstream ini(fixture.data.path() / "conf" / "server.ini", std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(ini), std::istreambuf_iterator<char>()};
  EXPECT_NE(bytes.find("TCP=4100\r\n"), std::string::npos);
  ASSERT_EQ(fixture.dialogs.texts.size(), 1u);
  EXPECT_EQ(fixture.dialogs.texts[0],
            "Error when resetting the controller network settings!\nPlease restart the Kelo Controller manually!");
  Choose(*view, kIdCopyGdtDocs, true);
  EXPECT_EQ(view->mirror().copy_process_doc, 1);
}

TEST(LogViewTest, TheRovuSwitchIsRecordedInTheDatabaseSetOrItsFailureShown) {
  using kelo::controller::data::testing::kTestSecrets;
  kelo::crypto::testing::InstallationKeyGuard key;
  kelo::controller::data::testing::DataSetGuard guard;
  kelo::ui::testing::CAnsweringDialogs dialogs;
  kelo::ui::SetDialogProvider(&dialogs);
  InstanceNoticeSender sender;
  ScriptedPrompt prompt({});
  std::filesystem::create_directories(guard.path() / "conf");
  const LogViewSetup setup{guard.path(), false, true, true, {"AdminViewNobody" + std::to_string(::getpid()), "none"}};
  const std::string restart =
      "Error when resetting the controller network settings!\nPlease restart the Kelo Controller manually!";
  {
    auto view = MakeTopLevelWindow<CLogView>(setup, prompt, sender);
    Choose(*view, kIdRovuEnable, true);
    ASSERT_EQ(dialogs.texts.size(), 2u);
    EXPECT_EQ(dialogs.texts[0], restart);
    EXPECT_EQ(dialogs.texts[1].rfind("The RoVu switch could not be recorded in the database: SysData.db not found", 0),
              0u)
        << dialogs.texts[1];
  }
  ASSERT_EQ(kelo::controller::data::UpdateDatabaseSet("UpdFreshOrLegacy", guard.data(), kTestSecrets, {}), 0);
  dialogs.texts.clear();
  auto view = MakeTopLevelWindow<CLogView>(setup, prompt, sender);
  EXPECT_TRUE(view->GetMenuBar()->IsChecked(kIdRovuEnable));
  Choose(*view, kIdRovuEnable, false);
  EXPECT_EQ(dialogs.texts, std::vector<std::string>{restart});
  kelo::sqlite::Database sys;
  ASSERT_TRUE(sys.OpenKeyed((guard.data() / "SysData.db").string(), kTestSecrets.key).ok());
  auto row = sys.Prepare("SELECT RovuActive FROM tblRovuEnabled;");
  ASSERT_TRUE(row && row->Step() == kelo::sqlite::Statement::StepResult::kRow);
  EXPECT_EQ(row->ColumnInt64(0), 0);
  // The connection test of a string that names no account.
  dialogs.texts.clear();
  Choose(*view, kIdRovuTest);
  EXPECT_EQ(dialogs.texts,
            std::vector<std::string>{"Database Exception -> Error Code:-1 Error Message: No connection params\n"});
  kelo::ui::SetDialogProvider(nullptr);
}

// Clicks a button through its own event handler, as the toolkit does.
void Click(wxWindow& dialog, int id) {
  wxWindow* button = dialog.FindWindow(id);
  ASSERT_NE(button, nullptr);
  wxCommandEvent event(wxEVT_BUTTON, id);
  event.SetEventObject(button);
  button->GetEventHandler()->ProcessEvent(event);
}

// An administrator's backup dialog on the screen, over its log view.
struct BackupDialogFixture : AdminFixture {
  ScriptedPrompt prompt{{}};
  kelo::ui::TopLevelWindowPtr<CLogView> view = MakeTopLevelWindow<CLogView>(Setup(true, false), prompt, sender);
  kelo::ui::TopLevelWindowPtr<CBackupDlg> dialog = view->MakeBackupDialog();
  BackupDialogFixture() {
    dialog->Show();
    kelo::ui::testing::Settle();
  }
};

TEST(LogViewTest, BackupDialogRefusesBadFoldersAndStoresAGoodOne) {
  BackupDialogFixture fixture;
  auto& view = fixture.view;
  auto& dialog = fixture.dialog;
  EXPECT_TRUE(kelo::ui::testing::Screenshot(dialog.get(), "controller_admin_backup_dialog"));
  const std::string backups = (fixture.data.path() / "conf").string();
  struct Case {
    std::string typed;
    std::vector<std::string> texts;
  };
  const Case cases[] = {
      {"", {"Please choose a backup folder!"}},
      {backups + "/absent", {"Backup folder does not exist!"}},
      {backups,
       {"Error when resetting the controller network settings!\nPlease restart the Kelo Controller manually!",
        "Backup settings saved"}},
  };
  dialog->enable_box()->SetValue(true);
  for (const Case& c : cases) {
    fixture.dialogs.texts.clear();
    dialog->folder_text()->ChangeValue(wxString::FromUTF8(c.typed));
    Click(*dialog, kIdApply);
    EXPECT_EQ(fixture.dialogs.texts, c.texts) << c.typed;
  }
  EXPECT_EQ(view->mirror().backup_dir, backups);
  EXPECT_EQ(view->mirror().backup_active, 1);
  fixture.dialogs.texts.clear();
  Click(*dialog, kIdBackupNow);
  EXPECT_EQ(fixture.dialogs.texts, (std::vector<std::string>{"Data dir does not exist!"}));
}

// "Choose a backup folder" opens the desktop's chooser on a folder, the
// working folder as the dialog names none, where the user confirms at
// once; the folder confirmed becomes the backup folder.
TEST(LogViewTest, TheBackupFolderChooserOpensOnAFolderWhereOpenTakesIt) {
  BackupDialogFixture fixture;
  auto& dialog = fixture.dialog;
  const std::string working = std::filesystem::current_path().string();
  // The desktop's chooser, not the fixture's answers.
  kelo::ui::SetDialogProvider(nullptr);
  std::optional<kelo::ui::testing::ChooserView> shown;
  kelo::ui::testing::CChooserAnswer confirm([&](wxDialog& chooser) {
    shown = kelo::ui::testing::ConfirmOnceReady(chooser, "controller_admin_backup_chooser");
  });
  EXPECT_TRUE(kelo::ui::testing::ClickOn(dialog->FindWindow(kIdChooseFolder)));
  EXPECT_TRUE(kelo::ui::testing::WaitUntil([&] { return dialog->folder_text()->GetValue() == working; }))
      << dialog->folder_text()->GetValue();
  kelo::ui::SetDialogProvider(&fixture.dialogs);
  EXPECT_EQ(confirm.Answered(), 1);
  ASSERT_TRUE(shown && shown->folder) << "the chooser shows no folder";
  EXPECT_EQ(*shown->folder, working);
  EXPECT_TRUE(shown->confirmable);
}

// Answers as the web service would, counting the requests.
class ScriptedTester : public ICredentialTester {
 public:
  CredentialResult Test(const std::string&, const std::string&) override {
    ++requests;
    return next;
  }
  CredentialResult next;
  int requests = 0;
};

TEST(LogViewTest, SystemUserIsStoredOnlyWhenTheServiceAcceptsIt) {
  AdminFixture fixture;
  ScriptedPrompt prompt({});
  ScriptedTester tester;
  LogViewSetup setup = fixture.Setup(true, true);
  setup.credential_tester = &tester;
  auto view = MakeTopLevelWindow<CLogView>(setup, prompt, fixture.sender);
  auto dialog = view->MakeSystemUserDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->Show();
  kelo::ui::testing::Settle();
  EXPECT_FALSE(dialog->apply_button()->IsEnabled());
  EXPECT_TRUE(kelo::ui::testing::Screenshot(dialog.get(), "controller_admin_system_user_dialog"));
  dialog->user_field()->SetValue("");
  EXPECT_TRUE(dialog->apply_button()->IsEnabled());
  Click(*dialog, kIdUserApply);
  EXPECT_EQ(tester.requests, 0);
  EXPECT_EQ(fixture.dialogs.texts, (std::vector<std::string>{"System User Name is missing!"}));
  struct Case {
    CredentialResult answer;
    const char* text;
    bool stored;
  };
  const Case cases[] = {
      {{CredentialCheck::kRefused, {}}, "Wrong MyKelo username or password.", false},
      {ClassifyReply(500, {}), "Network error when connecting to MyKelo: HTTP 500", false},
      {ClassifyReply(std::nullopt, "Connection refused"), "Network error when connecting to MyKelo: Connection refused",
       false},
      {ClassifyReply(200, {}), "System User Credentials OK\nConfiguration saved.", true},
      {ClassifyReply(204, {}), "Error when resetting the controller network settings!\nPlease restart the Kelo Controller manually!", true},
  };
  dialog->user_field()->SetValue("svc-user");
  dialog->password_field()->SetValue(wxString::FromUTF8("pässwört"));
  for (const Case& c : cases) {
    fixture.dialogs.texts.clear();
    tester.next = c.answer;
    Click(*dialog, kIdUserApply);
    ASSERT_FALSE(fixture.dialogs.texts.empty()) << c.text;
    EXPECT_EQ(fixture.dialogs.texts.front(), c.text);
    EXPECT_EQ(view->mirror().ws_sys_user == "svc-user", c.stored) << c.text;
  }
  EXPECT_EQ(view->mirror().ws_credential, "pässwört");
  EXPECT_FALSE(dialog->apply_button()->IsEnabled());
  EXPECT_EQ(ClassifyReply(403, {}).status, CredentialCheck::kRefused);
}

// The pair typed into the dialog and tried against a web service on
// loopback, through the controller's own client.
TEST(LogViewTest, TheTypedSystemUserIsTriedAgainstTheWebServiceBeforeItIsStored) {
  using kelo::ui::testing::ClickOn;
  using kelo::ui::testing::TypeText;
  using kelo::ui::testing::WaitUntil;
  AdminFixture fixture;
  const std::filesystem::path tls = fixture.data.path() / "tls";
  std::filesystem::create_directories(tls);
  internet_test::ServiceProcess service;
  ASSERT_TRUE(internet_test::MakeTestCertificate(tls, "peer", "IP:127.0.0.1"));
  ASSERT_TRUE(service.Start(tls / "requests.log", {internet_test::CertificatePem(tls, "peer", "cert"),
                                                   internet_test::CertificatePem(tls, "peer", "key")}));
  struct Case {
    const char* base_path;
    const char* text;
    bool stored;
  };
  const Case cases[] = {
      {"/status-403", "Wrong MyKelo username or password.", false},
      {"", "System User Credentials OK\nConfiguration saved.", true},
  };
  ScriptedPrompt prompt({});
  for (const Case& c : cases) {
    kelo::controller::erp::WebServiceSettings settings;
    settings.host = "127.0.0.1";
    settings.port = service.port();
    settings.base_path = c.base_path;
    settings.certificate_authority = internet_test::CertificatePem(tls, "peer", "cert");
    settings.api_key = "5550001112223334";
    WebServiceCredentialTester tester(settings, kelo::internet::CreateCurlHttpClient());
    LogViewSetup setup = fixture.Setup(true, true);
    setup.credential_tester = &tester;
    auto view = MakeTopLevelWindow<CLogView>(setup, prompt, fixture.sender);
    auto dialog = view->MakeSystemUserDialog();
    dialog->Show();
    kelo::ui::testing::Settle();
    fixture.dialogs.texts.clear();
    ASSERT_FALSE(dialog->apply_button()->IsEnabled());
    ASSERT_TRUE(ClickOn(dialog->user_field()));
    ASSERT_TRUE(TypeText("svc-user"));
    ASSERT_TRUE(ClickOn(dialog->password_field()));
    ASSERT_TRUE(TypeText("typed-pw"));
    ASSERT_TRUE(WaitUntil([&] { return dialog->apply_button()->IsEnabled(); })) << c.text;
    if (c.stored) EXPECT_TRUE(kelo::ui::testing::Screenshot(dialog.get(), "controller_admin_system_user_typed"));
    ASSERT_TRUE(ClickOn(dialog->apply_button()));
    ASSERT_TRUE(WaitUntil([&] { return !fixture.dialogs.texts.empty(); })) << c.text;
    EXPECT_EQ(fixture.dialogs.texts.front(), c.text);
    EXPECT_EQ(std::filesystem::exists(fixture.data.path() / "conf" / "MyKeloCred"), c.stored) << c.text;
    const auto requests = service.TakeRequests();
    ASSERT_EQ(requests.size(), 1u) << c.text;
    // Basic credentials of "svc-user:typed-pw".
    EXPECT_EQ(requests[0].authorization, "Basic c3ZjLXVzZXI6dHlwZWQtcHc=");
  }
  service.Stop();
}

// Answers the save dialog with the path the test chose.
class SavingDialogs : public kelo::ui::testing::CAnsweringDialogs {
 public:
  std::optional<std::string> ChooseFile(const kelo::ui::FileRequest& request) override {
    titles.push_back(request.title);
    return save_to;
  }
  std::optional<std::string> save_to;
  std::vector<std::string> titles;
};

class RecordingLauncher : public kelo::app::IProgramLauncher {
 public:
  bool StartCompanion(const std::string& program, const std::vector<std::string>& arguments) override {
    started.push_back(program);
    started.insert(started.end(), arguments.begin(), arguments.end());
    return true;
  }
  int RunToEnd(const std::string&, const std::vector<std::string>&) override { return -1; }
  std::vector<std::string> started;
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string FileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Ctrl+S and Ctrl+H as the user presses them; each outcome in a box and,
// time-stamped, in the controller's log.
TEST(LogViewTest, SaveLogAndHelpReportTheirOutcomeInTheBoxAndTheLog) {
  using kelo::ui::testing::PressKey;
  using kelo::ui::testing::WaitUntil;
  AdminFixture fixture;
  SavingDialogs dialogs;
  kelo::ui::SetDialogProvider(&dialogs);
  RecordingLauncher launcher;
  kelo::app::SetProgramLauncher(&launcher);
  ScriptedPrompt prompt({});
  LogViewSetup setup = fixture.Setup(true, false);
  setup.app_path = fixture.data.path() / "program";
  setup.language_code = "DE";
  auto view = MakeTopLevelWindow<CLogView>(setup, prompt, fixture.sender);
  view->Show();
  kelo::ui::testing::Settle();
  ASSERT_TRUE(kelo::ui::testing::ClickOn(view->log_text()));
  const std::filesystem::path log = fixture.data.path() / "svr.log";
  const std::filesystem::path saved = fixture.data.path() / "saved.log";
  const std::filesystem::path manual = setup.app_path / "Manual" / "Manual_KeloController_DE.pdf";
  struct Case {
    int key;
    std::optional<std::string> save_to;
    bool manual_there;
    std::string text_end;
  };
  const Case cases[] = {
      {'S', saved.string(), false, "File saved: " + saved.string()},
      {'S', (fixture.data.path() / "absent" / "x.log").string(), false,
       "Error: Can't save file: " + (fixture.data.path() / "absent" / "x.log").string()},
      {'H', std::nullopt, false, "Error: Can't find help manual!"},
      {'H', std::nullopt, true, ""},
  };
  for (const Case& c : cases) {
    dialogs.texts.clear();
    dialogs.save_to = c.save_to;
    if (c.manual_there) {
      std::filesystem::create_directories(manual.parent_path());
      std::ofstream(manual) << "%PDF-1.4";
    }
    ASSERT_TRUE(PressKey(c.key, wxMOD_CONTROL));
    if (c.text_end.empty()) {
      ASSERT_TRUE(WaitUntil([&] { return !launcher.started.empty(); }));
      EXPECT_EQ(launcher.started, (std::vector<std::string>{"xdg-open", manual.string()}));
      EXPECT_TRUE(dialogs.texts.empty());
      continue;
    }
    ASSERT_TRUE(WaitUntil([&] { return !dialogs.texts.empty(); })) << c.text_end;
    EXPECT_TRUE(EndsWith(dialogs.texts.front(), c.text_end)) << dialogs.texts.front();
    EXPECT_TRUE(EndsWith(FileText(log), c.text_end + "\r\n")) << c.text_end;
  }
  EXPECT_EQ(dialogs.titles.front(), "Save Kelo Server Log");
  EXPECT_NE(FileText(saved).find("Listening on port 3000"), std::string::npos);
  kelo::app::SetProgramLauncher(nullptr);
  kelo::ui::SetDialogProvider(&fixture.dialogs);
}

// With a German system language each tool takes its catalog from the
// program folder; the texts the code names in English are shown in German.
TEST(LogViewTest, AGermanSystemShowsTheToolsInGerman) {
  const std::filesystem::path lang = std::filesystem::path(CONTROLLER_ADMIN_APP_FOLDER) / "lang";
  EXPECT_EQ(SetUpCatalogLanguage(lang, "logview", wxLANGUAGE_ENGLISH_US).code, "EN");
  {
    const CatalogLanguage service = SetUpCatalogLanguage(lang, "svcstrt", wxLANGUAGE_GERMAN_SWISS);
    ASSERT_TRUE(service.ok);
    EXPECT_EQ(TrText("Timeout when stopping the service."), "Zeitüberschreitung beim Beenden des Dienstes.");
  }
  const CatalogLanguage missing = SetUpCatalogLanguage(lang, "nosuchcatalog", wxLANGUAGE_GERMAN);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.code, "EN");
  EXPECT_EQ(TrText("Backup settings saved"), "Backup settings saved");

  const CatalogLanguage german = SetUpCatalogLanguage(lang, "logview", wxLANGUAGE_GERMAN_AUSTRIAN);
  ASSERT_TRUE(german.ok);
  EXPECT_EQ(german.code, "DE");
  AdminFixture fixture;
  ScriptedPrompt prompt({"4100"});
  auto view = MakeTopLevelWindow<CLogView>(fixture.Setup(true, false), prompt, fixture.sender);
  view->Show();
  kelo::ui::testing::Settle();
  wxMenuBar* bar = view->GetMenuBar();
  EXPECT_EQ(bar->GetMenuLabelText(2), "Verwaltung");
  EXPECT_EQ(bar->FindItem(kIdTcpPort)->GetItemLabelText(), wxString::FromUTF8("TCP-Port des Servers"));
  EXPECT_TRUE(kelo::ui::testing::Screenshot(view.get(), "controller_admin_main_window_de"));
  Choose(*view, kIdTcpPort);
  ASSERT_EQ(fixture.dialogs.texts.size(), 1u);
  EXPECT_EQ(fixture.dialogs.texts[0], "Fehler beim Zurücksetzen der Netzwerkeinstellungen des Controllers!\n"
                                      "Bitte starten Sie den Kelo Controller von Hand neu!");
  auto dialog = view->MakeBackupDialog();
  dialog->Show();
  kelo::ui::testing::Settle();
  EXPECT_TRUE(kelo::ui::testing::Screenshot(dialog.get(), "controller_admin_backup_dialog_de"));
}

}  // namespace
}  // namespace kelo::controller_admin
