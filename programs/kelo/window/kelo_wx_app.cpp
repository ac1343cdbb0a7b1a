#include "programs/kelo/window/kelo_wx_app.h"

#include <cstdio>

#include <wx/dialog.h>
#include <wx/evtloop.h>

#include "platform/com/task_memory.h"
#include "platform/text/code_page.h"
#include "platform/ui/gui_thread.h"
#include "platform/ui/top_level_window.h"
#include "frame/app/instance_hand_over.h"
#include "frame/app/resource_library.h"
#include "kits/dialog_kit/dialog_services.h"
#include "kits/dialog_kit/message_writer.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/profile_access.h"
#include "programs/kelo/window/command_ids.h"
#include "platform/corelib/system/file_helpers.h"
#include "programs/kelo/window/crash_handler.h"
#include "programs/kelo/window/frame_services.h"
#include "programs/kelo/window/main_frame.h"
#include "programs/kelo/window/termination_signal.h"

namespace kelo::frame {

CKeloWxApp::CKeloWxApp() {
  Bind(wxEVT_QUERY_END_SESSION, &CKeloWxApp::OnQueryEndSession, this);
  Bind(wxEVT_END_SESSION, &CKeloWxApp::OnEndSession, this);
}

CKeloWxApp::~CKeloWxApp() = default;

std::vector<std::string> CKeloWxApp::Arguments() const {
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i].utf8_str());
  return arguments;
}

namespace {

// A failed check of the toolkit is written to the error output: a dialog
// would hold the program, and with it the devices' recording, until
// someone answers it.
void WriteAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                    const wxString& message) {
  std::fprintf(stderr, "%s:%d: %s: check \"%s\" failed: %s\n", static_cast<const char*>(file.utf8_str()), line,
               static_cast<const char*>(function.utf8_str()), static_cast<const char*>(condition.utf8_str()),
               static_cast<const char*>(message.utf8_str()));
}

}  // namespace

bool CKeloWxApp::OnInit() {
  wxSetAssertHandler(WriteAssertion);
  kelo::ui::GuiThread::Attach();
  run_ = InitInstance();
  // A start that ends early still has OnRun and OnExit run, so that the
  // exit code is the start's and ExitInstance takes down what was made.
  return true;
}

int CKeloWxApp::OnRun() {
  if (!run_) return exit_code_;
  exit_code_ = kExitDone;
  wxApp::OnRun();
  if (HasStartFailed()) exit_code_ = kExitFailed;
  return exit_code_;
}

int CKeloWxApp::OnExit() {
  ExitInstance();
  kelo::ui::GuiThread::Detach();
  return wxApp::OnExit();
}

bool CKeloWxApp::InitInstance() {
  const std::optional<std::u16string> name = kelo::app::CResourceLibrary::GetInstance().GetString(kStrAppLongName);
  if (name && !name->empty()) SetAppDisplayName(wxString::FromUTF8(kelo::text::Utf16ToUtf8(*name)));

  ParseCommandLine(Arguments());
  hand_over_ = std::make_unique<kelo::app::CInstanceHandOver>(*this);
  if (hand_over_->HandToRunningInstance()) {
    exit_code_ = kExitDone;
    return false;
  }
  com_initialized_ = SUCCEEDED(CoInitializeEx(nullptr, 0));
  CreateEngineHost();
  SetRegistryKeys();
  // Before the profile's first file: what the program keeps is not left to
  // the mask the user started it with.
  if (const std::string problem = kelo::app::ConfineProfile(*kelo::app::CFileSystemHandler::GetInstance());
      !problem.empty())
    std::fprintf(stderr, "kelo: %s\n", problem.c_str());
  // The crash report goes to the log folder, which is known once the keys
  // are set.
  const kelo::app::CFileSystemHandler* files = kelo::app::CFileSystemHandler::GetInstance();
  const int log = kelo::app::CFileSystemHandler::kindLog;
  crash_handler_ = std::make_unique<CCrashHandler>();
  crash_handler_->Install(kelo::corelib::NativePath(files->GetFolder(log)), files->GetExtension(log).GetString(),
                          std::string(GetAppDisplayName().utf8_str()) + " " + GetVersionString(false).GetString());
  SetHelpFilePath(InstalledHelpFilePath());

  const kelo::app::CCommandLineInfoExt* command_line = GetCommandLineInfo();
  const int server = command_line ? command_line->server_command() : kelo::app::CCommandLineInfoExt::kNoServerCommand;
  if (server != kelo::app::CCommandLineInfoExt::kNoServerCommand) {
    const bool registering = server == kelo::app::CCommandLineInfoExt::kServerRegister;
    RegisterFileTypes(registering);
    exit_code_ = RegisterServer(registering) ? kExitDone : kExitFailed;
    return false;
  }

  SetDialogProvider(&dialogs_);
  services_ = std::make_unique<CFrameServices>(Engines(), *this);
  kelo::dialogs::SetDialogServices(services_.get());

  kelo::ui::TopLevelWindowPtr<CMainFrame> made = kelo::ui::MakeTopLevelWindow<CMainFrame>(*this);
  if (!made->Create(GetAppDisplayName())) return false;
  // The toolkit destroys the main window when it is closed.
  CMainFrame* frame = made.release();
  main_frame_ = frame;
  frame->Bind(wxEVT_DESTROY, [this, frame](wxWindowDestroyEvent& event) {
    if (event.GetEventObject() == frame) {
      start_up_.reset();
      SetCommandBus(nullptr);
      dialogs_.SetParent(nullptr);
      services_->SetMainWindow(nullptr);
      main_frame_ = nullptr;
    }
    event.Skip();
  });
  SetTopWindow(frame);
  SetCommandBus(frame);
  dialogs_.SetParent(frame);
  services_->SetMainWindow(frame);
  // On Linux the desktop session ends its programs with a signal.
  signal_timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { EndOnSignal(); });
  termination_ = std::make_unique<CTerminationSignal>([this] {
    signal_waits_ = 0;
    EndOnSignal();
  });

  const bool shown = !command_line || !command_line->RunsAsServer();
  if (shown) frame->Show();
  hand_over_->Publish();
  if (!shown) {
    frame->PostCommand(ID_CMD_STARTUP);
    return true;
  }
  // A window manager stacks a dialog mapped before its parent as it
  // pleases, often below the parent, which then takes all input away from it.
  start_up_ = std::make_unique<kelo::ui::CWindowMapWait>(frame, kMapWaitMs,
                                                         [frame] { frame->PostCommand(ID_CMD_STARTUP); });
  return true;
}

bool CKeloWxApp::InModalLoop() const {
  const wxEventLoopBase* active = wxEventLoopBase::GetActive();
  return active != nullptr && active != GetMainLoop();
}

void CKeloWxApp::EndOnSignal() {
  if (InModalLoop() && signal_waits_ < kSignalWaits) {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog != nullptr && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
    }
    ++signal_waits_;
    signal_timer_.StartOnce(kSignalWaitMs);
    return;
  }
  if (main_frame_ && main_frame_->QueryEndSession()) main_frame_->EndSession();
}

bool CKeloWxApp::OpenDocumentFile(LPCSTR path) {
  if (kelo::app::CKeloApp::OpenDocumentFile(path)) return true;
  return main_frame_ && path && main_frame_->GetDocuments().OpenDocumentFile(path) != nullptr;
}

bool CKeloWxApp::PrintDocumentFile(LPCSTR path, LPCSTR printer, LPCSTR, LPCSTR) {
  // The printing system finds a printer by its name alone.
  return main_frame_ && path && main_frame_->PrintRecordFile(path, printer ? printer : "");
}

void CKeloWxApp::OnQueryEndSession(wxCloseEvent& event) {
  // The window never holds the session up.
  if (main_frame_) main_frame_->QueryEndSession();
  event.Skip(false);
}

void CKeloWxApp::OnEndSession(wxCloseEvent& event) {
  if (main_frame_) main_frame_->EndSession();
  event.Skip(false);
}

void CKeloWxApp::ExitInstance() {
  start_up_.reset();
  signal_timer_.Stop();
  termination_.reset();
  hand_over_.reset();
  ReleaseSettings();
  ShutdownUserSession();
  kelo::dialogs::CMessageWriter::GetInstance()->Shutdown();
  ReleaseEngineHost();
  kelo::dialogs::SetDialogServices(nullptr);
  SetDialogProvider(nullptr);
  SetCommandBus(nullptr);
  if (com_initialized_) CoUninitialize();
  com_initialized_ = false;
  // Last, as the report should cover the whole run.
  crash_handler_.reset();
}

}  // namespace kelo::frame
