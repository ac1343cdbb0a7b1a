// The program keloassign: one instance per user; a second start brings the
// first to the front and ends.
#include <sys/stat.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/intl.h>

#include <memory>
#include <string>
#include <vector>

#include "programs/keloassign/window/client_start.h"
#include "platform/corelib/system/instance_checker.h"
#include "platform/registry/ansi_code_page_setting.h"
#include "platform/sys/file_size_signal.h"

namespace kelo::assign {

using kelo::corelib::CInstanceChecker;

namespace {

constexpr char kInstanceName[] = "keloassign";
constexpr DWORD kHandOverTag = 0x4B415331;

class CClientApp : public wxApp, private CInstanceChecker::Receiver {
 public:
  bool OnInit() override {
    // The settings in the installation's data folder are shared by the
    // group of the accounts that run the system, who read and write them,
    // and by nobody else, whatever mask the program was started with.
    ::umask(S_IRWXO);
    instance_ = std::make_unique<CInstanceChecker>(kInstanceName);
    if (!instance_->PublishInstance(kHandOverTag, this)) {
      instance_->ActivateRunningInstance(nullptr, kHandOverTag);
      return false;
    }
    wxInitAllImageHandlers();
    StartOptions options;
    for (int index = 1; index < argc; ++index) options.arguments.push_back(argv[index].utf8_string());
    options.system_language = wxLocale::GetSystemLanguage();
    started_ = StartClient(options);
    if (!started_.frame) return false;
    // The window ends with the program; the toolkit destroys it on close.
    SetTopWindow(started_.frame.release());
    return true;
  }
  int OnExit() override {
    CInstanceChecker::WithdrawInstance();
    return wxApp::OnExit();
  }

 private:
  void OnActivate(LPCSTR) override {
    CallAfter([this] {
      if (wxWindow* top = GetTopWindow()) {
        top->Show();
        static_cast<wxTopLevelWindow*>(top)->Raise();
      }
    });
  }
  void OnQuit(int) override {
    CallAfter([this] {
      if (wxWindow* top = GetTopWindow()) top->Close(true);
    });
  }

  std::unique_ptr<CInstanceChecker> instance_;
  ClientStarted started_;
};

}  // namespace
}  // namespace kelo::assign

wxIMPLEMENT_APP_NO_MAIN(kelo::assign::CClientApp);

int main(int argc, char** argv) {
  // Before any thread: the settings' texts and paths are read in this page.
  kelo::registry::StartInInstallationAnsiCodePage("keloassign");
  kelo::sys::IgnoreFileSizeSignal();
  return wxEntry(argc, argv);
}
