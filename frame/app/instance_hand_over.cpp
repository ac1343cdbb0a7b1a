/*
 * Passes a later start's command line to the program that already runs and receives it there; a
 * start calls HandToRunningInstance first and publishes itself only when that answers false.
 */
#include "frame/app/instance_hand_over.h"

#include <string>

#include "frame/app/kelo_app.h"

namespace kelo::app {

using kelo::corelib::CInstanceChecker;

CInstanceHandOver::CInstanceHandOver(CKeloApp& app) : app_(app), checker_(kInstanceIdentifier) {}

CInstanceHandOver::~CInstanceHandOver() {
  // A start that only handed over has published nothing and must leave the running instance's
  // entry alone.
  if (published_) CInstanceChecker::WithdrawInstance();
}

bool CInstanceHandOver::HandToRunningInstance() {
  if (!checker_.IsInstanceRunning()) return false;
  checker_.ActivateRunningInstance(app_.ConvertCommandLine(), kCopyDataCommandLine);
  return true;
}

bool CInstanceHandOver::Publish() {
  published_ = checker_.PublishInstance(kCopyDataCommandLine, this);
  return published_;
}

void CInstanceHandOver::OnActivate(LPCSTR command_line) {
  ICommandBus* bus = app_.GetCommandBus();
  if (bus == nullptr || command_line == nullptr) return;
  // Copied because the call runs later on another thread, when the listener's pointer may be gone.
  std::string text(command_line);
  CKeloApp* app = &app_;
  bus->CallOnGuiThread([app, text] { app->OnCopyData(kCopyDataCommandLine, text.c_str()); });
}

void CInstanceHandOver::OnQuit(int) {
  if (ICommandBus* bus = app_.GetCommandBus()) bus->PostCommand(ID_APP_EXIT);
}

}  // namespace kelo::app
