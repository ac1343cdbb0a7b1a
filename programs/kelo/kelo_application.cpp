#include "programs/kelo/kelo_application.h"

#include "programs/kelo/window/main_frame.h"
#include "platform/ui/message_box.h"
#include "frame/app/resource_library.h"
#include "programs/kelo/cmd_line_parser.h"
#include "programs/kelo/resource_choice.h"
#include "programs/kelo/server_command.h"
#include "programs/kelo/server_registration.h"

namespace kelo::main {
namespace {

std::string JoinedArguments(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) text += (text.empty() ? "" : " ") + argument;
  return text;
}

}  // namespace

bool CKeloApplication::InitInstance() {
  const CCmdLineParser command_line(JoinedArguments(Arguments()), false);
  const std::string root = kelo::app::CResourceLibrary::InstalledResourcesRoot();
  const ResourceChoice choice = ChooseResources(command_line, ExecutablePath(), root, MessagesLocale());
  std::string missing;
  if (!LoadResources(choice, root, &missing)) {
    kelo::ui::ShowMessageBox(nullptr, MissingFileText(missing), std::string(), kelo::ui::MB_OK);
    SetExitCode(kExitFailed);
    return false;
  }
  UseLanguage(choice.language);
  UseToolkitLanguage(choice.language);
  kelo::app::CHinterland::SetServerHandlerMaker(MakeServerHandlerMaker([this] { return GetMainFrame(); }));
  if (!CKeloWxApp::InitInstance()) return false;
  StartAutomationServer();
  return true;
}

void CKeloApplication::StartAutomationServer() {
  if (!GetMainFrame()) return;
  const kelo::app::CCommandLineInfoExt* command_line = GetCommandLineInfo();
  const bool for_clients = command_line && command_line->RunsAsServer();
  // A program a client started ends with its clients' last object.
  std::function<void()> on_idle;
  if (for_clients) {
    on_idle = [this] {
      if (kelo::frame::CMainFrame* frame = GetMainFrame()) frame->Close(true);
    };
  }
  automation_ = std::make_unique<CAutomationServer>(*this, [this] { return GetMainFrame(); }, std::move(on_idle));
  if (FAILED(automation_->Start())) automation_.reset();
}

void CKeloApplication::ExitInstance() {
  automation_.reset();
  kelo::app::CHinterland::SetServerHandlerMaker(nullptr);
  CKeloWxApp::ExitInstance();
}

bool CKeloApplication::RegisterServer(bool register_server) {
  return register_server ? kelo::main::RegisterServer(ExecutablePath()) : UnregisterServer();
}

}  // namespace kelo::main
