// The program's automation server: the server class served to the user's
// other programs over the local socket "automation" in the user's runtime
// folder ($XDG_RUNTIME_DIR/kelo, else <temp>/kelo-<uid>, see shell_folders.h),
// its calls run on the GUI thread, over a hub that reaches the main
// window's record documents.
//
// The server class and the XML host have class objects; every other
// object is handed out by the server. A program started
// by a client (-Automation or -Embedding) ends once its clients hold
// nothing any more.
#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>

#include "frame/app/hinterland.h"
#include "platform/com/remote/server.h"
#include "platform/sys/kernel_object.h"

namespace kelo::frame {
class CMainFrame;
}

namespace kelo::main {

// The main window while it lives, none once it is gone.
using MainFrameGetter = std::function<kelo::frame::CMainFrame*()>;

// The hub the core makes on request: over the records of the main window.
kelo::app::CHinterland::ServerHandlerMaker MakeServerHandlerMaker(MainFrameGetter frame);

class CAutomationServer {
 public:
  static std::string SocketPath();
  // The peers allowed: this user, unless KELO_AUTOMATION_PEER_UID names
  // another (for a test of the refusal).
  static uid_t AllowedPeer();

  // `on_idle` runs on the GUI thread when the clients' last object goes.
  // The application outlives the server.
  CAutomationServer(const kelo::app::CKeloApp& app, MainFrameGetter frame, std::function<void()> on_idle);
  ~CAutomationServer();
  CAutomationServer(const CAutomationServer&) = delete;
  CAutomationServer& operator=(const CAutomationServer&) = delete;

  HRESULT Start();
  // Lets go of every client's objects; calls waiting for the GUI thread
  // give up, so the GUI thread may stop the server.
  void Stop();

 private:
  CComPtr<IDispatch> Create(const GUID& clsid) const;

  const kelo::app::CKeloApp& app_;
  const MainFrameGetter frame_;
  kelo::sys::UniqueHandle stop_event_;
  std::unique_ptr<kelo::com::remote::RemoteServer> server_;
};

}  // namespace kelo::main
