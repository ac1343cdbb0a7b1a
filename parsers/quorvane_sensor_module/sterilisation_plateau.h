// SterilisationPlateau: the plateau of a steam cycle as the chamber
// temperature shows it: the highest of 121 and 134 degrees reached, when it
// was reached and when the temperature first fell a degree below it
// again. The temperatures are degrees, as the record's sensor scaling gives
// them (never the device's raw counts).
#pragma once

#include <optional>

#include "platform/atl/coledatetime.h"

namespace kelo::parsers::sm {

class SterilisationPlateau {
 public:
  // One reading at `now`. Reaching 134 replaces a 121 plateau and its start.
  void Follow(double degrees, const COleDateTime& now);
  // The cycle ended at `now`: a plateau still held ends there.
  void Close(const COleDateTime& now);

  // Whether a plateau was both reached and left.
  bool IsComplete() const;
  int Degrees() const { return degrees_; }
  // Both present when IsComplete().
  const std::optional<COleDateTime>& Start() const { return start_; }
  const std::optional<COleDateTime>& End() const { return end_; }

 private:
  int degrees_ = 0;  // 0, 121 or 134
  std::optional<COleDateTime> start_;
  std::optional<COleDateTime> end_;
};

}  // namespace kelo::parsers::sm
