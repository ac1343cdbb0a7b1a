/*
 * Reads one on/off value from the controller's settings file and turns signals from other program
 * instances into callbacks. Reading starts afresh on each call and keeps no state. The callbacks
 * sit behind one mutex that stays held while one runs, so once another thread's Attach returns,
 * none of the earlier callbacks is still running.
 */
#include "programs/orlan/window/rovu_switch.h"

#include <fstream>
#include <iterator>

#include "kits/companion/service/controller_startup.h"
#include "kits/companion/service/server_settings.h"
#include "kits/companion/service/settings_hand_over.h"

namespace kelo::orlan {

RovuSwitch ReadRovuSwitch(const std::filesystem::path& data_path) {
  const std::filesystem::path ini = kelo::controller::FindDataFile("server.ini", data_path);
  if (ini.empty()) return {std::nullopt, "ERM1: no server.ini in " + data_path.string()};
  std::ifstream in(ini, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A failed open sets failbit without eofbit and ends here; an empty file goes on to be parsed.
  if (!in.good() && !in.eof()) return {std::nullopt, "ERM1: " + ini.string() + " cannot be read"};
  kelo::controller::ServerSettings settings;
  kelo::controller::StatusChange status;
  kelo::controller::ApplyServerIni(bytes, false, settings, status);
  return {settings.rovu_active != 0, {}};
}

unsigned long ProgramHandOverTag() { return kelo::controller::kSettingsHandOverTag; }

void ProgramHandOvers::Attach(Actions actions) {
  kelo::MutexLock hold(lock_);
  actions_ = std::move(actions);
}

void ProgramHandOvers::OnActivate(LPCSTR command_line) {
  kelo::MutexLock hold(lock_);
  if (command_line == nullptr) {
    if (actions_.raise) actions_.raise();
    return;
  }
  // Other signals are the controller's.
  const std::optional<int> signal = kelo::controller::ParseSettingsSignal(command_line);
  // An optional without a value never equals kRovuSignal, so text without a signal is passed over
  // like any other number.
  if (signal == kRovuSignal && actions_.reread_rovu) actions_.reread_rovu();
}

void ProgramHandOvers::OnQuit(int) {
  kelo::MutexLock hold(lock_);
  if (actions_.close) actions_.close();
}

}  // namespace kelo::orlan
