// The release dialog: started by the controller with the item of a release
// job, it shows that job's cycle for release until the user closes it.
#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>

#include <string>
#include <vector>

#include "programs/releasedialog/core/image_store.h"
#include "programs/releasedialog/core/resource_files.h"
#include "programs/releasedialog/window/release_dialog.h"
#include "platform/registry/ansi_code_page_setting.h"
#include "platform/sys/file_size_signal.h"
#include "platform/ui/message_box.h"
#include "platform/ui/top_level_window.h"

namespace kelo::release {

class CReleaseDialogApp : public wxApp {
 public:
  // The toolkit's own option parser would refuse the job's fields.
  bool OnInit() override {
    SetAppName("releasedialog");
    wxInitAllImageHandlers();
    wxFileSystem::AddHandler(new wxArchiveFSHandler);  // the file system owns its handlers
    std::vector<std::string> arguments;
    for (int index = 1; index < argc; ++index) arguments.push_back(argv[index].utf8_string());
    ReleaseSettings settings = ReadSettings();
    for (const std::string& message : settings.messages)
      ui::ShowMessageBox(nullptr, message, _("Registry error").utf8_string(), ui::MB_OK | ui::MB_ICONERROR);
    if (settings.fatal) {
      ui::ShowMessageBox(nullptr,
                         (_("ERROR: Program can't be started!") + "\n" + _("Registry entries are incorrect")).utf8_string(),
                         _("Registry error").utf8_string(), ui::MB_OK | ui::MB_ICONERROR);
      return false;
    }
    images_.Load(PlacesOfProgram(argv[0].utf8_string()));
    ReleaseContext context = LoadReleaseContext(std::move(settings), JoinArguments(arguments));
    context.images = &images_;
    // The toolkit ends the window once it is closed; the program ends with it.
    CReleaseDialog* window = ui::MakeTopLevelWindow<CReleaseDialog>(std::move(context)).release();
    window->Show();
    SetTopWindow(window);
    return true;
  }
  int OnExit() override {
    images_.Clear();
    return wxApp::OnExit();
  }

 private:
  CImageStore images_;
};

}  // namespace kelo::release

wxIMPLEMENT_APP_NO_MAIN(kelo::release::CReleaseDialogApp);

int main(int argc, char** argv) {
  // Before any thread, as every program of the installation chooses it.
  kelo::registry::StartInInstallationAnsiCodePage("releasedialog");
  kelo::sys::IgnoreFileSizeSignal();
  return wxEntry(argc, argv);
}
