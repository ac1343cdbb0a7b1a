// Switching the computer off: one interface, so that nothing but the
// desktop's login manager (logind, over the system D-Bus) ever powers the
// machine off, and tests put a fake in its place.
#pragma once

namespace kelo::ui {

class IPowerControl {
 public:
  virtual ~IPowerControl() = default;
  // Asks for the power-off; false when it was refused or could not be asked.
  virtual bool PowerOff() = 0;
};

// logind's Manager.PowerOff on the system bus, without an interactive
// authorisation prompt: the machine's policy decides whether this user may.
class CLogindPowerControl : public IPowerControl {
 public:
  bool PowerOff() override;
};

}  // namespace kelo::ui
