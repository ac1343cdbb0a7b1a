// The program controllerstartup: starts or stops the controller's service
// as its one argument says, records the outcome in the controller's log and
// shows it in the notification window for its time. The controller's
// service runs it with "noservice" at its end, where no display may be left:
// the log line is then all there is.
#include <sys/stat.h>

#include <wx/app.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "kits/companion/service/controller_startup.h"
#include "kits/companion/notice/notice_window.h"
#include "kits/companion/admin/service_control.h"
#include "kits/companion/admin/startup_outcome.h"
#include "kits/companion/admin_texts/translated_text.h"
#include "platform/registry/ansi_code_page_setting.h"
#include "platform/sys/file_size_signal.h"
#include "platform/ui/catalog_language.h"
#include "platform/ui/top_level_window.h"

namespace kelo::controller_admin {
namespace {

using kelo::ui::CatalogLanguage;
using kelo::ui::SetUpCatalogLanguage;

struct ShownOutcome {
  ServiceNotice notice;
  std::filesystem::path program_folder;
};

// Set once in main before the loop starts, read by the application.
std::optional<ShownOutcome>& Shown() {
  static std::optional<ShownOutcome> shown;
  return shown;
}

bool HasDisplay() { return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr; }

// An unusable program folder ends the program before it touches the
// service, without a word.
std::optional<std::filesystem::path> ProgramFolder(const kelo::controller::IRegistryValues& registry) {
  const std::optional<std::string> app_path = registry.KeyExists() ? registry.Text("BaseAppPath") : std::nullopt;
  std::error_code error;
  if (!app_path || app_path->empty() || !std::filesystem::is_directory(*app_path, error)) return std::nullopt;
  return std::filesystem::path(*app_path);
}

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

class CServiceStarterApp : public wxApp {
 public:
  bool OnInit() override {
    if (!Shown()) return false;
    const ServiceNotice& notice = Shown()->notice;
    // Without its catalog the tool tells in English; the log has the
    // outcome already.
    language_ = SetUpCatalogLanguage(kelo::ui::CatalogFolders(Shown()->program_folder / "lang"), "svcstrt",
                                     wxLocale::GetSystemLanguage());
    // The window ends itself after its time, and the program with it.
    kelo::ui::MakeTopLevelWindow<kelo::controller::CTaskBarMsg>(TrText(notice.text), notice.failed, notice.number)
        .release()
        ->Show();
    return true;
  }

 private:
  CatalogLanguage language_;
};

}  // namespace

int RunStartup(int argc, char** argv) {
  const kelo::controller::CMachineRegistryValues registry;
  const std::optional<std::filesystem::path> program_folder = ProgramFolder(registry);
  if (!program_folder) return 1;
  const std::optional<std::string> data_path = registry.Text("BaseDataPath");
  SystemdServiceControl service;
  SteadyServiceClock clock;
  const ServiceNotice notice = RunServiceCommand(std::vector<std::string>(argv + 1, argv + argc), service, clock);
  const bool logged = LogNotice(data_path.value_or(""), notice, LocalNow());
  // 2: without a display and without the log, the outcome went nowhere.
  if (!HasDisplay()) return logged ? ExitCodeOf(notice) : 2;
  Shown() = ShownOutcome{notice, *program_folder};
  if (wxEntry(argc, argv) != 0 && !logged) return 2;
  return ExitCodeOf(notice);
}

}  // namespace kelo::controller_admin

wxIMPLEMENT_APP_NO_MAIN(kelo::controller_admin::CServiceStarterApp);

int main(int argc, char** argv) {
  // The controller's log in its data folder is shared by the group of the
  // accounts that run the system, who read and write it, and by nobody
  // else, whatever mask the program was started with.
  ::umask(S_IRWXO);
  // The program and data folders are read in this page.
  kelo::registry::StartInInstallationAnsiCodePage("controllerstartup");
  kelo::sys::IgnoreFileSizeSignal();
  return kelo::controller_admin::RunStartup(argc, argv);
}
