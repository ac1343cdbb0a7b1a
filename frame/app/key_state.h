// IKeyState: whether the user has touched the keyboard or the mouse. The
// window layer sets its flag from an event filter on the GUI thread; the
// idle check takes it from there.
#pragma once

namespace kelo::app {

class IKeyState {
 public:
  virtual ~IKeyState() = default;
  // True when input arrived since the last call; the call clears it.
  virtual bool TakeInputSeen() = 0;
};

}  // namespace kelo::app
