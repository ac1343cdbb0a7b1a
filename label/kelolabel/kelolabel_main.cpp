// The label program: a toolkit program whose start shows its boxes and
// takes its job in. The arguments are kept as the bytes they came as,
// since the direct form may carry Latin-1 that a wide string would lose.
#include <wx/app.h>

#include <string>
#include <vector>

#include "label/kelolabel/program/start_up.h"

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
    start_ = RunStartUp(RawCommandLine().program, RawCommandLine().arguments, nullptr);
    return true;
  }
  // Until the window is built the start's outcome is the program's.
  int OnRun() override { return start_.exit_code; }

 private:
  StartUp start_;
};

}  // namespace kelo::label

wxIMPLEMENT_APP_NO_MAIN(kelo::label::CKeloLabelApp);

int main(int argc, char** argv) {
  kelo::label::CommandLine& command_line = kelo::label::RawCommandLine();
  command_line.program = argc > 0 ? argv[0] : "";
  if (argc > 1) command_line.arguments.assign(argv + 1, argv + argc);
  return wxEntry(argc, argv);
}
