// A controller without windows for the tests of its clients: its data
// folder (with conf/server.ini and the set "set.db"), the XML host's socket
// and the client key in hexadecimal are its arguments. Once its link to the
// host is connected it creates the file "ready" in the data folder. It ends
// when it is killed.
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "programs/kelocontroller/core/controller.h"
#include "programs/kelocontroller/core/controller_link.h"
#include "programs/kelocontroller/core/testing/fixture_set.h"

namespace {

kelo::controller::Bytes FromHex(const std::string& hex) {
  kelo::controller::Bytes bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const std::filesystem::path data = argv[1];
  // The toolkit owns the application object it is handed.
  wxApp::SetInstance(new wxAppConsole);
  wxInitializer toolkit;
  if (!toolkit.IsOk()) return 1;
  wxConsoleEventLoop loop;
  wxEventLoopActivator active(&loop);

  kelo::controller::testing::FixtureSet set(data / "set.db");
  kelo::controller::testing::QuietUi ui;
  kelo::controller::ControllerOptions options;
  options.data_path = data;
  options.app_path = data;
  options.client_key = FromHex(argv[3]);
  options.database = &set;
  options.job_folder = data / "jobs";
  kelo::controller::ControllerLinkOptions link;
  link.link.socket_path = argv[2];
  link.log_level = 0;
  options.xml_host = link;
  kelo::controller::CController controller(options, ui);
  controller.Start();

  wxTimer ready;
  ready.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
    kelo::controller::CControllerLink* host = controller.xml_host_link();
    using kelo::controller::link::PramixLinkState;
    if (host == nullptr ||
        (host->state() != PramixLinkState::kConnected && host->state() != PramixLinkState::kActive))
      return;
    std::ofstream(data / "ready") << "ready\n";
    ready.Stop();
  });
  ready.Start(20);
  return loop.Run();
}
