// CWebProgress: the byte counters of an exchange, one per progress type,
// and the reports to the engine's sinks. Every report answers whether the
// exchange goes on.
#pragma once

#include <array>
#include <functional>

#include "engines/internet/engine_internet_interfaces.h"

namespace kelo::internet {

class CWebProgress {
 public:
  using Fire = std::function<bool(LONG type, ULONG value)>;

  explicit CWebProgress(Fire fire) : fire_(std::move(fire)) {}

  // Sets every counter to 0 and reports 0.
  bool Begin(LONG type);
  // Adds the bytes to the type's counter and reports the new count.
  bool Step(LONG type, ULONG bytes);
  // Sets every counter to 0 and reports kProgressEnd.
  bool End(LONG type);

 private:
  Fire fire_;
  std::array<ULONG, 3> counters_{};
};

}  // namespace kelo::internet
