// The program controlleradmin: the controller's log and the commands that
// change its settings, for the administrator of the controller's machine.
#include <wx/app.h>
#include <wx/numdlg.h>
#include <wx/textdlg.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "kits/companion/service/controller_startup.h"
#include "programs/controlleradmin/log_view.h"
#include "programs/controlleradmin/translated_texts.h"
#include "kits/companion/admin/service_control.h"
#include "kits/companion/admin/settings_mirror.h"
#include "platform/registry/ansi_code_page_setting.h"
#include "platform/sys/file_size_signal.h"
#include "platform/ui/catalog_language.h"
#include "platform/ui/top_level_window.h"

namespace kelo::controller_admin {
namespace {

using kelo::ui::CatalogLanguage;
using kelo::ui::SetUpCatalogLanguage;

// The toolkit's entry dialogs, without parent at the default position.
class CEntryPrompt : public ISettingsPrompt {
 public:
  // The toolkit returns an empty string when the box is cancelled, so a caller can't tell cancel
  // from an emptied field.
  std::string AskText(const std::string& message, const std::string& caption,
                      const std::string& default_value) override {
    return wxGetTextFromUser(wxString::FromUTF8(TrText(message)), wxString::FromUTF8(TrText(caption)),
                             wxString::FromUTF8(default_value))
        .utf8_string();
  }
  // The toolkit answers -1 on cancel, so a caller needs a minimum above -1 to tell cancel from a
  // number. The prompt goes in as the label beside the field; the longer message above it stays
  // empty.
  long AskNumber(const std::string& prompt, const std::string& caption, long current, long minimum,
                 long maximum) override {
    return wxGetNumberFromUser("", wxString::FromUTF8(TrText(prompt)), wxString::FromUTF8(TrText(caption)), current, minimum,
                               maximum);
  }
  void Tell(const std::string& text, const std::string& caption, bool error) override {
    ShowBox(nullptr, text, caption, error ? kelo::ui::MB_ICONERROR : kelo::ui::MB_ICONINFORMATION);
  }
};

// False for a missing value, an empty one, and a path that is no folder or can't be examined. The
// error_code overload turns a failed lookup into false where the other overload would throw.
bool IsFolder(const std::optional<std::string>& path) {
  std::error_code error;
  return path && !path->empty() && std::filesystem::is_directory(*path, error);
}

constexpr std::string_view kWebServiceCommand = "-webservice";

// controlleradmin -webservice HOST PORT [CA_FILE]: the web service's place
// of web-portal mode, its API key read from standard input so that it shows
// in no process list; the controller reads it at its next start.
int SetWebService(int argc, char** argv) {
  // The program name and the command count too: HOST and PORT make 4, a CA_FILE makes 5. Exit code
  // 2 stands for bad arguments or input, 1 for a missing data folder or a failed save.
  if (argc < 4 || argc > 5) {
    std::cerr << "usage: controlleradmin -webservice HOST PORT [CA_FILE] < file holding the API key\n";
    return 2;
  }
  WebServicePlace place;
  place.host = argv[2];
  const std::string_view port(argv[3]);
  // from_chars stops at the first character that is no digit, so the end must be compared as well:
  // "8443x" parses as 8443 but leaves the x, and is refused. "70000" parses whole and fails the
  // range test.
  const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), place.port);
  if (place.host.empty() || error != std::errc() || end != port.data() + port.size() || place.port < 1 ||
      place.port > 65535) {
    std::cerr << "controlleradmin: the host must not be empty and the port must be 1 to 65535\n";
    return 2;
  }
  if (argc == 5) place.ca_file = argv[4];
  // Only the first line is read, and only after the arguments have passed, so a mistyped command
  // ends without waiting for input. A carriage return left by a file with CRLF line ends is cut
  // off; a line holding nothing else then counts as no key.
  std::getline(std::cin, place.api_key);
  if (!place.api_key.empty() && place.api_key.back() == '\r') place.api_key.pop_back();
  if (place.api_key.empty()) {
    std::cerr << "controlleradmin: no API key on standard input\n";
    return 2;
  }
  const std::optional<std::string> data_path = kelo::controller::CMachineRegistryValues().Text("BaseDataPath");
  if (!IsFolder(data_path)) {
    std::cerr << "controlleradmin: the registry names no data folder (BaseDataPath)\n";
    return 1;
  }
  const SaveOutcome saved = SaveWebServicePlace(*data_path, place);
  if (!saved.ok()) {
    std::cerr << "controlleradmin: " << SaveErrorText(saved) << "\n";
    return 1;
  }
  return 0;
}

class CLogViewApp : public wxApp {
 public:
  // Returning false makes the toolkit end the program without a main loop. Only a missing registry
  // key or program folder does that; a failed language or data folder is reported and the window
  // still opens.
  bool OnInit() override {
    const kelo::controller::CMachineRegistryValues registry;
    if (!registry.KeyExists() || !IsFolder(registry.Text("BaseAppPath"))) {
      ShowBox(nullptr, "ERROR: Program can't be started!\nRegistry entries are incorrect",
                               "Registry error", kelo::ui::MB_ICONERROR);
      return false;
    }
    LogViewSetup setup;
    setup.app_path = *registry.Text("BaseAppPath");
    // Set up before the window is made, since the frame's title and menus take their texts while
    // it is being constructed.
    language_ = SetUpCatalogLanguage(kelo::ui::CatalogFolders(setup.app_path / "lang"), "logview",
                                     wxLocale::GetSystemLanguage());
    if (!language_.ok)
      ShowBox(nullptr, "Unable to init language!", "Language initialisation error", kelo::ui::MB_ICONERROR);
    setup.language_code = language_.code;
    const std::optional<std::string> data_path = registry.Text("BaseDataPath");
    // Without a data folder the path stays empty, which the window takes as having no log to load.
    if (IsFolder(data_path)) {
      setup.data_path = *data_path;
    } else {
      ShowBox(nullptr, "ERROR: Can't load log file!\nIncorrect registry entries", "Registry error",
                               kelo::ui::MB_ICONERROR);
    }
    // The two switches are read differently: a stored 2 leaves mykelo_active false but turns
    // rovu_menu on. A missing value means off for both.
    setup.mykelo_active = registry.Number("MyKeloActive").value_or(0) == 1;
    setup.rovu_menu = registry.Number("RovuEnabled").value_or(0) != 0;
    setup.administrator = SystemdServiceControl().Connect() == 0;
    if (const auto service = IsFolder(data_path) ? WebServiceSettingsOf(*data_path) : std::nullopt) {
      // Owned by the app, because the setup carries only a raw pointer that the window goes on
      // using.
      credential_tester_ = std::make_unique<WebServiceCredentialTester>(*service, kelo::internet::CreateCurlHttpClient());
      setup.credential_tester = credential_tester_.get();
    }
    // The smart pointer gives the frame up, since the toolkit destroys it when it is closed. The
    // frame keeps references to prompt_ and sender_, which is why they are members of the app and
    // not locals here.
    kelo::ui::MakeTopLevelWindow<CLogView>(setup, prompt_, sender_).release()->Show();
    return true;
  }

 private:
  CEntryPrompt prompt_;
  InstanceNoticeSender sender_;
  std::unique_ptr<WebServiceCredentialTester> credential_tester_;
  CatalogLanguage language_;
};

}  // namespace
}  // namespace kelo::controller_admin

// Leaves main to be written below, so that the command-line mode can run before the toolkit starts
// and needs no display.
wxIMPLEMENT_APP_NO_MAIN(kelo::controller_admin::CLogViewApp);

int main(int argc, char** argv) {
  // The command's data folder too is read in this page.
  kelo::registry::StartInInstallationAnsiCodePage("controlleradmin");
  kelo::sys::IgnoreFileSizeSignal();
  // Recognised only as the first argument; anything else goes on to the toolkit and opens the
  // window.
  if (argc > 1 && std::string_view(argv[1]) == kelo::controller_admin::kWebServiceCommand)
    return kelo::controller_admin::SetWebService(argc, argv);
  return wxEntry(argc, argv);
}
