// CInstanceHandOver: one running program per user session. A later start
// finds the running one by the instance identifier, hands it its command
// line and ends; the running one takes it on its GUI thread as the main
// window takes a copy-data message: queued, then carried out by the
// command that handles command lines. Only the documents of a handed-over
// command line are carried out there; its switches change nothing.
//
// The listener runs on a thread of its own and only hands calls to the GUI
// thread through the command bus.
#pragma once

#include "platform/corelib/system/instance_checker.h"

namespace kelo::app {

class CKeloApp;

// The command with which a later start asks the running one to end.
inline constexpr UINT ID_APP_EXIT = 57665;

class CInstanceHandOver : private kelo::corelib::CInstanceChecker::Receiver {
 public:
  // The application must outlive the hand-over.
  explicit CInstanceHandOver(CKeloApp& app);
  ~CInstanceHandOver() override;

  // When another instance runs: hands it this program's command line and
  // answers true (also when it could not be reached); the caller ends.
  bool HandToRunningInstance();
  // Makes this program the running instance.
  bool Publish();

 private:
  void OnActivate(LPCSTR command_line) override;
  void OnQuit(int exit_code) override;

  CKeloApp& app_;
  kelo::corelib::CInstanceChecker checker_;
  bool published_ = false;
};

}  // namespace kelo::app
