// Whether the material-management link (RoVu) is on. The switch has one
// home: "[ROVU] ENABLED" of the controller's "server.ini" in the data
// folder, which the administration program writes and the controller reads;
// this program reads it there too, at start and whenever the administration
// program hands over its RoVu signal.
//
// The program's hand-overs: a later start asks only to be brought to the
// front, the administration program sends its settings signal through the
// same published instance, under the name and tag the administration tools
// use for the assignment program.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "kits/companion/service/settings_hand_over.h"
#include "platform/corelib/system/instance_checker.h"
#include "platform/base/mutex.h"

namespace kelo::orlan {

inline constexpr const char* kProgramInstance = kelo::controller::kAssignmentProgramInstance;
inline constexpr int kRovuSignal = 19;

// The switch, or none (with the reason) when "server.ini" is not there or
// cannot be read.
struct RovuSwitch {
  std::optional<bool> active;
  std::string failure;
};
RovuSwitch ReadRovuSwitch(const std::filesystem::path& data_path);

// The tag of the hand-overs the program takes.
unsigned long ProgramHandOverTag();

// Runs on the checker's listener thread: each callback must queue its work
// for the GUI thread. Attached and detached on any thread.
class ProgramHandOvers : public kelo::corelib::CInstanceChecker::Receiver {
 public:
  struct Actions {
    std::function<void()> raise;
    std::function<void()> reread_rovu;
    std::function<void()> close;
  };
  void Attach(Actions actions);
  void Detach() { Attach({}); }

  void OnActivate(LPCSTR command_line) override;
  void OnQuit(int exit_code) override;

 private:
  kelo::Mutex lock_;
  Actions actions_ KELO_GUARDED_BY(lock_);
};

}  // namespace kelo::orlan
