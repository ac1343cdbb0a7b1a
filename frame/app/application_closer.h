// CApplicationCloser: asks the system's companion programs to end when the
// program closes. Only the processes this program started as companions
// are asked (by their process ids, through the process launcher); a
// program of the same name that someone else started is left alone.
// Nothing waits for them to end.
#pragma once

namespace kelo::app {

class CApplicationCloser {
 public:
  // The number of companions asked.
  int CloseAll();
};

}  // namespace kelo::app
