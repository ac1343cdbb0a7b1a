// The assignment program: runs once per user. The instance check comes
// before the toolkit starts, so a second start needs no display: it hands
// the running instance an activation, which raises that one's window, and
// ends. The first opens the databases, the message log and the main window.
// An interrupt or a termination request from the terminal closes the main
// window as its menu does, so the job server's socket and the databases
// are put away before the program ends.
#include <signal.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/config.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/weakref.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "programs/orlan/core/auth_provider.h"
#include "programs/orlan/core/mem_logger.h"
#include "programs/orlan/core/message_log.h"
#include "programs/orlan/core/program_data.h"
#include "programs/orlan/core/resources.h"
#include "programs/orlan/core/user_settings.h"
#include "programs/orlan/integration/program_folders.h"
#include "programs/orlan/integration/release_store.h"
#include "programs/orlan/window/main_frame.h"
#include "programs/orlan/window/modeless_box.h"
#include "programs/orlan/window/notifications.h"
#include "programs/orlan/window/rovu_switch.h"
#include "kits/companion/wire/client_check.h"
#include "kits/companion/jobs/job_socket.h"
#include "platform/corelib/system/instance_checker.h"
#include "kits/companion/launcher/program_launcher.h"
#include "platform/base/mutex.h"
#include "platform/registry/ansi_code_page_setting.h"
#include "platform/sys/file_size_signal.h"
#include "platform/ui/catalog_language.h"
#include "platform/ui/top_level_window.h"

namespace kelo::orlan {

namespace {

constexpr int kScreenError = 1001;
constexpr int kScreenInformation = 1003;

class OrlanApp : public wxApp {
 public:
  bool OnInit() override;
  int OnExit() override;
  // Any thread: the work is queued for the GUI thread.
  void RaiseMainWindow();
  void CloseMainWindow();
  void RereadRovu();

 private:
  MessageLogHooks MakeLogHooks();
  void OpenMainWindow();
  void StoreReleaseResult(const std::u16string& result);
  static void OnEndSignal(int signal);

  void InitLanguage();

  // The translations of every text the windows show; set up before them.
  kelo::ui::CatalogLanguage language_;
  std::unique_ptr<ProgramDatabases> databases_;
  // The target the message log passes every message on to: standard
  // error, where a terminal or the session's journal keeps it.
  std::unique_ptr<wxLogStderr> previous_log_;
  std::unique_ptr<MessageLog> message_log_;
  std::unique_ptr<CMemLogger> logger_;
  std::unique_ptr<AuthProvider> auth_;
  // The site database, connected when the first release result comes.
  std::unique_ptr<kelo::controller::odbc::OdbcConnection> site_db_;
  std::unique_ptr<ReleaseResultStore> release_store_;
  wxWeakRef<MainFrame> frame_;
  // The log's boxes still open: a box left standing would keep the
  // program running after its main window.
  std::vector<wxWeakRef<ModelessBox>> boxes_;
};

// The hand-overs arrive on the checker's listener thread, before the
// application exists and after it has gone too.
ProgramHandOvers& HandOvers() {
  static ProgramHandOvers hand_overs;
  return hand_overs;
}

bool OrlanApp::OnInit() {
  SetVendorName("Quorvane");
  SetAppName("Orlan");
  wxInitAllImageHandlers();
  wxFileSystem::AddHandler(new wxArchiveFSHandler);
  // Before the window, whose job server tells that the program is up.
  SetSignalHandler(SIGINT, &OrlanApp::OnEndSignal);
  SetSignalHandler(SIGTERM, &OrlanApp::OnEndSignal);
  InitLanguage();
  OpenMainWindow();
  HandOvers().Attach({[this] { RaiseMainWindow(); }, [this] { RereadRovu(); }, [this] { CloseMainWindow(); }});
  return true;
}

// German from the program's catalog "orlan" for German and its regional
// variants, else the program's own English texts; a catalog that cannot be
// loaded is told once and the program goes on in English.
void OrlanApp::InitLanguage() {
  const std::filesystem::path own = std::filesystem::path(kelo::app::ProgramFolder()) / "lang";
  language_ = kelo::ui::SetUpCatalogLanguage(kelo::ui::CatalogFolders(own), "orlan", wxLocale::GetSystemLanguage());
  if (!language_.ok)
    wxMessageBox("Unable to init language!", "Language initialisation error", wxOK | wxICON_ERROR);
}

// Runs from the event loop, not in the signal's own context.
void OrlanApp::OnEndSignal(int) {
  // A dialog's own loop would keep the window it belongs to.
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog != nullptr && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
  }
  static_cast<OrlanApp*>(wxTheApp)->CloseMainWindow();
}

void OrlanApp::StoreReleaseResult(const std::u16string& result) {
  if (!site_db_->connected() && site_db_->Connect() != 0) {
    LogAtLevel(kReleaseErrorLevel, "Release result not stored: the site database is not reachable");
    return;
  }
  static_cast<void>(release_store_->Store(result));
}

// The log is made before the logger, the login and the main window it
// feeds, so each hook asks for its peer at the time of the entry.
MessageLogHooks OrlanApp::MakeLogHooks() {
  MessageLogHooks hooks;
  hooks.pass_on = [this](int level, const std::string& text) {
    if (logger_) logger_->PassOn(level, text);
  };
  // Boxes only once the main window stands: a message of the start-up is
  // in the message window, and a box must not hold the start-up up.
  hooks.show_box = [this](const std::string& text, const std::string& caption, LogEntry::Icon icon) {
    if (!frame_) return;
    const long style = icon == LogEntry::Icon::kWarning ? wxICON_EXCLAMATION : wxICON_ERROR;
    kelo::ui::TopLevelWindowPtr<ModelessBox> box =
        kelo::ui::MakeTopLevelWindow<ModelessBox>(nullptr, caption, text, style | wxOK);
    box->Show();
    // The box ends itself at its button, or with the main window.
    boxes_.emplace_back(box.release());
  };
  hooks.notify_owner = [this](const std::string& text) {
    if (!frame_) return;
    frame_->FollowLog();
    PostNotice(*frame_, kNoticeLogEntry, 0, text);
  };
  hooks.find_user_id = [this](const std::string& user) -> std::int64_t {
    return auth_ ? auth_->FindUserId(user) : 0;
  };
  return hooks;
}

void OrlanApp::OpenMainWindow() {
  const auto data_log = [](int level, const std::string& text) { LogAtLevel(level, text); };
  databases_ = std::make_unique<ProgramDatabases>(data_log);
  message_log_ = std::make_unique<MessageLog>(std::string{}, MakeLogHooks());
  previous_log_ = std::make_unique<wxLogStderr>();
  wxLog::SetActiveTarget(previous_log_.get());
  logger_ = std::make_unique<CMemLogger>(*message_log_);
  const StartupData startup = OpenProgramData(*databases_, data_log);
  message_log_->SetSalt(startup.salt);
  if (startup.databases_open) message_log_->SetDatabase(databases_->main());
  std::optional<kelo::controller::Bytes> client_key = kelo::controller::ReadClientKey(kelo::controller::ClientKeyPath());
  if (!client_key) LogAtLevel(kelo::controller::data::kLevelWarning, "No client key of the controller: logins fail");
  auth_ = std::make_unique<AuthProvider>(ReadAuthSettings(client_key.value_or(kelo::controller::Bytes{})));
  MainFrameContext context;
  context.auth = auth_.get();
  context.log = message_log_.get();
  context.main_db = startup.databases_open ? databases_->main() : nullptr;
  // The copies need a memory database; without one the timer copies nothing.
  if (databases_->memory().Open("") == 0) context.memory_db = &databases_->memory();
  context.program_folder = kelo::app::ProgramFolder();
  std::error_code no_folder;
  context.resource_archive =
      GetResourcePath("startup.dlr", context.program_folder, std::filesystem::current_path(no_folder)).string();
  context.language_code = language_.code;
  context.data_folder = startup.data_path;
  context.read_rovu = [data_path = startup.data_path] { return ReadRovuSwitch(data_path); };
  context.job_folder = kelo::controller::JobSocketFolder();
  context.label_program_folder = LabelProgramFolder();
  const auto data_log_odbc = [](int level, const std::string& text) { LogAtLevel(level, text); };
  site_db_ = std::make_unique<kelo::controller::odbc::OdbcConnection>(ReadOdbcSettings(), data_log_odbc);
  release_store_ = std::make_unique<ReleaseResultStore>(*site_db_, data_log_odbc);
  context.release_store = [this](const std::u16string& result) { StoreReleaseResult(result); };
  context.home_page =
      wxConfigBase::Get()->Read("/Application/HomePage", wxString::FromUTF8(context.home_page)).ToStdString(wxConvUTF8);
  kelo::ui::TopLevelWindowPtr<MainFrame> frame = kelo::ui::MakeTopLevelWindow<MainFrame>(std::move(context));
  frame_ = frame.get();
  frame->Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    for (const wxWeakRef<ModelessBox>& box : boxes_) {
      if (box) box->Destroy();
    }
    boxes_.clear();
    event.Skip();
  });
  frame->Show();
  LogAtLevel(startup.databases_open ? kScreenInformation : kScreenError,
             startup.databases_open ? "Database ready" : "Database not ready");
  // The toolkit ends the main window when it is closed.
  frame.release();
}

int OrlanApp::OnExit() {
  HandOvers().Detach();
  logger_.reset();
  // The toolkit deletes the target still active at its end; this one is ours.
  if (wxLog::GetActiveTarget() == previous_log_.get()) wxLog::SetActiveTarget(nullptr);
  previous_log_.reset();
  auth_.reset();
  release_store_.reset();
  site_db_.reset();
  message_log_.reset();
  databases_.reset();
  language_.locale.reset();
  return wxApp::OnExit();
}

void OrlanApp::RaiseMainWindow() {
  CallAfter([this] {
    if (!frame_) return;
    frame_->Iconize(false);
    frame_->Raise();
  });
}

void OrlanApp::RereadRovu() {
  CallAfter([this] {
    if (frame_) frame_->ReadRovuState();
  });
}

void OrlanApp::CloseMainWindow() {
  CallAfter([this] {
    if (frame_) frame_->Close();
  });
}

}  // namespace

}  // namespace kelo::orlan

wxIMPLEMENT_APP_NO_MAIN(kelo::orlan::OrlanApp);

int main(int argc, char** argv) {
  // Before the checker's listener thread: the settings' texts and paths are
  // read in this page.
  kelo::registry::StartInInstallationAnsiCodePage("orlan");
  kelo::sys::IgnoreFileSizeSignal();
  kelo::corelib::CInstanceChecker instance(kelo::orlan::kProgramInstance);
  const DWORD tag = kelo::orlan::ProgramHandOverTag();
  if (!instance.PublishInstance(tag, &kelo::orlan::HandOvers())) {
    if (instance.ActivateRunningInstance(nullptr, tag)) return 0;
    std::fprintf(stderr, "orlan: another instance runs and took no activation\n");
    return 1;
  }
  const int result = wxEntry(argc, argv);
  kelo::corelib::CInstanceChecker::WithdrawInstance();
  return result;
}
