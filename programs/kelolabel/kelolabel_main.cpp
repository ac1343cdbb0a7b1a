// The label program: a toolkit program whose start shows its boxes and
// takes its job in, then its window until the user closes it. The arguments are kept as the bytes they came as,
// since the direct form may carry Latin-1 that a wide string would lose.
#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>

#include <string>
#include <vector>

#include "programs/kelolabel/program/label_print.h"
#include "programs/kelolabel/program/label_window.h"
#include "programs/kelolabel/program/settings_dialog.h"
#include "programs/kelolabel/program/start_up.h"
#include "platform/registry/ansi_code_page_setting.h"
#include "platform/sys/file_size_signal.h"
#include "platform/ui/top_level_window.h"

namespace kelo::label {
namespace {

struct CommandLine {
  std::string program;
  std::vector<std::string> arguments;
};

CommandLine& RawCommandLine() {
  static CommandLine command_line;
  return command_line;
}

}  // namespace

class CKeloLabelApp : public wxApp {
 public:
  // The toolkit's own option parser would refuse the job form's words.
  bool OnInit() override {
    SetAppName("KeloLabel");
    // The waiting frame's clip is a picture file inside a zip archive.
    wxInitAllImageHandlers();
    wxFileSystem::AddHandler(new wxArchiveFSHandler);  // the file system owns its handlers
    start_ = RunStartUp(RawCommandLine().program, RawCommandLine().arguments, nullptr);
    if (start_.end_program) return true;
    // The toolkit ends the window once it is closed; the program ends with it.
    CLabelWindow* window = ui::MakeTopLevelWindow<CLabelWindow>(start_).release();
    window->Show();
    if (start_.settings.printer == kNoPrinter && start_.intake.mode != LabelMode::kStockOut) window->OpenSettings(true);
    if (start_.intake.mode == LabelMode::kStockOut) {
      // Printed or not, a stock-out job never waits for a user.
      const bool printed = window->PrintJob();
      if (!printed) start_.exit_code = 1;
      if (!printed || !start_.settings.close_after_print) window->Close();
    }
    running_ = true;
    return true;
  }
  // A start that cannot show its job ends with the start's outcome.
  int OnRun() override {
    if (!running_) return start_.exit_code;
    const int loop = wxApp::OnRun();
    return loop != 0 ? loop : start_.exit_code;
  }

 private:
  StartUp start_;
  bool running_ = false;
};

}  // namespace kelo::label

wxIMPLEMENT_APP_NO_MAIN(kelo::label::CKeloLabelApp);

int main(int argc, char** argv) {
  // Before any thread: the settings' texts are read in this page.
  kelo::registry::StartInInstallationAnsiCodePage("kelolabel");
  kelo::sys::IgnoreFileSizeSignal();
  kelo::label::CommandLine& command_line = kelo::label::RawCommandLine();
  command_line.program = argc > 0 ? argv[0] : "";
  if (argc > 1) command_line.arguments.assign(argv + 1, argv + argc);
  return wxEntry(argc, argv);
}
