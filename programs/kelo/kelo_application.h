// CKeloApplication: the main program's application object. Before the
// frame's start-up it chooses and loads the language and branding bundles
// (resource_choice.h); a bundle that cannot be loaded ends the start with
// a message naming it. At the first start of a fresh profile it opens the
// wizards of the first administrator over the main window, once the
// start-up is done. It also carries the automation server's registration,
// and serves the automation server while the main window lives.
#pragma once

#include <memory>

#include "programs/kelo/window/kelo_wx_app.h"
#include "programs/kelo/automation_server.h"

namespace kelo::main {

class CKeloApplication : public kelo::frame::CKeloWxApp {
 public:
  bool InitInstance() override;
  void ExitInstance() override;
  CString GetBaseProductName() const override { return "Kelo"; }
  CString GetBaseCompanyName() const override { return "Quorvane"; }

 protected:
  bool RegisterServer(bool register_server) override;

 private:
  // Serves the user's other programs while the main window lives.
  void StartAutomationServer();

  std::unique_ptr<CAutomationServer> automation_;
};

}  // namespace kelo::main
