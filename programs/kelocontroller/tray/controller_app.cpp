// The program kelocontroller: the controller's core with the tray, the
// notices and the log window around it.
//
// A running controller takes the administration program's settings signal
// through the single-instance hand-over: "kelocontroller -signal <code>"
// hands the code to it and returns once it has been handled, with exit
// code 0; 1, and a line on standard error, when the code is no number or
// no controller runs to take it.
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/msgdlg.h>

#include <charconv>
#include <cstdlib>
#include <future>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "kits/companion/launcher/program_launcher.h"
#include "kits/companion/wire/client_check.h"
#include "programs/kelocontroller/core/controller.h"
#include "kits/companion/service/controller_startup.h"
#include "kits/companion/service/settings_hand_over.h"
#include "kits/companion/service/text_catalog.h"
#include "programs/kelocontroller/tray/controller_database.h"
#include "programs/kelocontroller/tray/log_window.h"
#include "kits/companion/notice/notice_window.h"
#include "programs/kelocontroller/tray/tray_icon.h"
#include "platform/corelib/system/instance_checker.h"
#include "platform/registry/ansi_code_page_setting.h"
#include "platform/sys/file_size_signal.h"
#include "platform/ui/top_level_window.h"

namespace kelo::controller {

using kelo::corelib::CInstanceChecker;

namespace {

constexpr DWORD kHandOverTag = kSettingsHandOverTag;
constexpr char kSignalArgument[] = "-signal";
// The settings key's value that names the application folder.
constexpr char kAppPathValue[] = "BaseAppPath";
constexpr auto kSignalBound = std::chrono::seconds(30);

class CTrayUi : public IControllerUi {
 public:
  void Attach(CLogWindow* log, CTrayIcon* tray) {
    log_ = log;
    tray_ = tray;
  }
  void ShowMessageBox(const std::string& text, const std::string& caption) override {
    wxMessageBox(wxString::FromUTF8(text), wxString::FromUTF8(caption), wxOK | wxICON_ERROR);
  }
  void ShowNotice(const std::string& text, bool failed, int code) override {
    // The window ends itself after its time.
    kelo::ui::MakeTopLevelWindow<CTaskBarMsg>(text, failed, code).release()->Show();
  }
  bool RefreshStatus(std::uint32_t status, const std::string& host, int port) override {
    return tray_ != nullptr && tray_->Show(TooltipText(status, host, port));
  }
  void AppendLog(const std::string& text) override {
    if (log_ != nullptr) log_->Append(text);
  }
  void ShowClientCount(int count) override {
    if (log_ != nullptr) log_->SetClientCount(count);
  }

 private:
  CLogWindow* log_ = nullptr;
  CTrayIcon* tray_ = nullptr;
};

class CControllerApp : public wxApp, private CInstanceChecker::Receiver {
 public:
  bool OnInit() override;
  int OnExit() override;

 private:
  void OnActivate(LPCSTR command_line) override;
  void OnQuit(int exit_code) override;
  void Quit();
  bool WatchTermination();
  static std::vector<std::filesystem::path> LanguageFolders(const std::filesystem::path& app_path);
  std::filesystem::path UpdaterPath() const;
  std::unique_ptr<CControllerData> MakeData(const std::filesystem::path& data_path);
  LogWindowCommands LogCommands(bool web_portal_mode, const std::string& language);
  void ShowManual(const std::string& language) const;

  CTrayUi ui_;
  std::unique_ptr<CInstanceChecker> instance_;
  kelo::ui::TopLevelWindowPtr<CLogWindow> log_window_;
  std::unique_ptr<CTrayIcon> tray_;
  // Outlives the controller, which uses it.
  std::unique_ptr<CControllerData> data_;
  std::unique_ptr<CController> controller_;
  std::filesystem::path app_path_;
  int signal_fd_ = -1;
  std::unique_ptr<wxEventLoopSource> signal_source_;
  class TerminationHandler : public wxEventLoopSourceHandler {
   public:
    explicit TerminationHandler(CControllerApp& app) : app_(app) {}
    void OnReadWaiting() override {
      signalfd_siginfo info{};
      if (::read(app_.signal_fd_, &info, sizeof info) == sizeof info) app_.Quit();
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

   private:
    CControllerApp& app_;
  };
  std::unique_ptr<TerminationHandler> termination_;
};

sigset_t TerminationSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

bool CControllerApp::WatchTermination() {
  const sigset_t signals = TerminationSignals();
  signal_fd_ = ::signalfd(-1, &signals, SFD_NONBLOCK | SFD_CLOEXEC);
  if (signal_fd_ < 0) return false;
  termination_ = std::make_unique<TerminationHandler>(*this);
  signal_source_.reset(wxEventLoopBase::AddSourceForFD(signal_fd_, termination_.get(), wxEVENT_SOURCE_INPUT));
  return signal_source_ != nullptr;
}

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program.parent_path();
}

// The application folder's, then the one installed beside the program's
// folder, where the build tree has it too.
std::vector<std::filesystem::path> CControllerApp::LanguageFolders(const std::filesystem::path& app_path) {
  std::vector<std::filesystem::path> folders;
  if (!app_path.empty()) folders.push_back(app_path / "lang");
  const std::filesystem::path program_folder = ProgramFolder();
  if (!program_folder.empty()) folders.push_back(program_folder.parent_path() / "share" / "kelo" / "lang");
  return folders;
}

// The application folder's, else the one beside the program, where the
// build tree has it too.
std::filesystem::path CControllerApp::UpdaterPath() const {
  std::error_code error;
  const std::filesystem::path installed = app_path_ / "dbu";
  if (std::filesystem::exists(installed, error)) return installed;
  return ProgramFolder() / "dbu";
}

std::unique_ptr<CControllerData> CControllerApp::MakeData(const std::filesystem::path& data_path) {
  ControllerDataConfig config;
  config.data_path = data_path;
  config.updater = UpdaterPath();
  config.backup_folder = [this] { return controller_ ? controller_->settings().backup_dir : std::string(); };
  config.erp_enabled = [this] { return controller_ && controller_->settings().rovu_active != 0; };
  config.log = [this](const std::string& line) {
    if (controller_) controller_->Log(line);
  };
  return std::make_unique<CControllerData>(std::move(config));
}

LogWindowCommands CControllerApp::LogCommands(bool web_portal_mode, const std::string& language) {
  LogWindowCommands commands;
  commands.web_portal_mode = web_portal_mode;
  commands.erp_enabled = [] { return CMachineRegistryValues().Number("RovuEnabled").value_or(0) != 0; };
  commands.manual_sync = [this] {
    if (controller_) controller_->ManualSync();
  };
  commands.import_export = [this] {
    if (controller_) controller_->ImportExport();
  };
  commands.show_manual = [this, language] { ShowManual(language); };
  commands.show_about = [this] {
    if (tray_) tray_->ShowAbout();
  };
  return commands;
}

// The desktop's viewer opens the manual; the file is checked first, since
// the viewer's own failure comes too late to tell.
void CControllerApp::ShowManual(const std::string& language) const {
  const std::filesystem::path manual = app_path_ / "Manual" / ("Manual_KeloController_" + language + ".pdf");
  std::error_code error;
  if (!std::filesystem::is_regular_file(manual, error) ||
      !kelo::app::CurrentProgramLauncher().StartCompanion("xdg-open", {manual.string()}))
    wxMessageBox(wxString::FromUTF8(Tr("Error: Can't find help manual!")), wxString::FromUTF8(Tr("File error")),
                 wxOK | wxICON_ERROR);
}

bool CControllerApp::OnInit() {
  instance_ = std::make_unique<CInstanceChecker>(kInstanceName);
  // A second start ends silently.
  if (!instance_->PublishInstance(kHandOverTag, this)) return false;
  // The language comes before the settings, so that their boxes speak it
  // too: the application folder's catalogs are looked for wherever the
  // registry names it, whether or not the other settings hold.
  const CMachineRegistryValues registry;
  const std::string language = LanguageCode(MessagesLocaleName());
  std::string language_fault;
  InitLanguage(LanguageFolders(registry.Text(kAppPathValue).value_or(std::string())), language, ui_,
               &language_fault);
  const std::optional<RegistryPaths> paths = ReadRegistrySettings(registry, ui_);
  if (!paths) return false;
  app_path_ = paths->app_path;
  WatchTermination();

  log_window_ = kelo::ui::MakeTopLevelWindow<CLogWindow>(LogCommands(paths->web_portal_mode, language));
  tray_ = std::make_unique<CTrayIcon>([this] { log_window_->Show(); log_window_->Raise(); }, [this] { Quit(); });
  ui_.Attach(log_window_.get(), tray_.get());
  ControllerOptions options;
  options.data_path = paths->data_path;
  options.app_path = paths->app_path;
  options.web_portal_mode = paths->web_portal_mode;
  options.language_code = language;
  options.client_key = ReadClientKey(ClientKeyPath());
  data_ = MakeData(paths->data_path);
  options.backup = data_.get();
  options.database = data_.get();
  options.xml_host = ControllerLinkOptions{};
  controller_ = std::make_unique<CController>(std::move(options), ui_);
  controller_->Log("Language: " + language);
  if (!language_fault.empty()) controller_->Log(Tr("Unable to init language!") + " " + language_fault);
  controller_->Start();
  return true;
}

void CControllerApp::Quit() {
  if (!controller_ || controller_->shutting_down()) return;
  controller_->BeginShutdown();
  controller_->Audit(4, Tr("Kelo Controller is shut down.") + "\n");
  // The start-up tool tells the user the controller ended; nothing waits for it.
  static_cast<void>(
      kelo::app::CurrentProgramLauncher().StartCompanion((app_path_ / "controllerstartup").string(), {"noservice"}));
  ExitMainLoop();
}

void CControllerApp::OnActivate(LPCSTR command_line) {
  if (command_line == nullptr) return;
  const std::optional<int> signalled = ParseSettingsSignal(command_line);
  if (!signalled) return;
  const int code = *signalled;
  // The sender waits until the settings are applied, as it did for its
  // window message.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> handled = done->get_future();
  CallAfter([this, code, done] {
    if (controller_) controller_->OnSettingsSignal(code);
    done->set_value();
  });
  handled.wait_for(kSignalBound);
}

void CControllerApp::OnQuit(int) {
  CallAfter([this] { Quit(); });
}

int CControllerApp::OnExit() {
  // The set's closing lines still reach the log.
  if (data_) data_->Close();
  controller_.reset();
  data_.reset();
  if (tray_) tray_->RemoveIcon();
  tray_.reset();
  log_window_.reset();
  signal_source_.reset();
  if (signal_fd_ >= 0) ::close(signal_fd_);
  CInstanceChecker::WithdrawInstance();
  return wxApp::OnExit();
}

}  // namespace

bool IsSettingsSignal(int argc, char** argv) { return argc >= 2 && std::string_view(argv[1]) == kSignalArgument; }

int SendSettingsSignal(int argc, char** argv) {
  const std::string_view text = argc >= 3 ? std::string_view(argv[2]) : std::string_view();
  int code = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || argc > 3) {
    std::cerr << "usage: kelocontroller -signal <code>, the code a decimal number\n";
    return 1;
  }
  if (!CInstanceChecker(kInstanceName).ActivateRunningInstance(SettingsSignalHandOver(code).c_str(), kHandOverTag)) {
    std::cerr << "kelocontroller: no running controller took the signal " << code << "\n";
    return 1;
  }
  return 0;
}

// Blocked in every thread, before the toolkit starts any, so that the event
// loop takes them from its descriptor.
void BlockTerminationSignals() {
  const sigset_t signals = TerminationSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

}  // namespace kelo::controller

wxIMPLEMENT_APP_NO_MAIN(kelo::controller::CControllerApp);

int main(int argc, char** argv) {
  // The data folder, the set, its backups and the log are shared by the
  // group of the accounts that run the system, who read and write them,
  // and by nobody else, whatever mask the program was started with; the
  // programs it starts keep that.
  ::umask(S_IRWXO);
  kelo::controller::BlockTerminationSignals();
  // Before any thread: the settings' texts and paths are read in this page.
  kelo::registry::StartInInstallationAnsiCodePage("kelocontroller");
  kelo::sys::IgnoreFileSizeSignal();
  // Handed over without the toolkit: the sender needs no display.
  if (kelo::controller::IsSettingsSignal(argc, argv)) return kelo::controller::SendSettingsSignal(argc, argv);
  return wxEntry(argc, argv);
}
