/*
 * Tracks the plateau reading by reading: degrees_ only ever rises, from 0 to 121 or 134.
 */
#include "parsers/quorvane_sensor_module/sterilisation_plateau.h"

namespace kelo::parsers::sm {

namespace {

constexpr int kHighPlateau = 134;
constexpr int kLowPlateau = 121;

}  // namespace

void SterilisationPlateau::Follow(double degrees, const COleDateTime& now) {
  if (degrees >= kHighPlateau && degrees_ != kHighPlateau) {
    degrees_ = kHighPlateau;
    start_ = now;
    // A 121 plateau left before 134 was reached ended before this start.
    end_.reset();
  } else if (degrees >= kLowPlateau && degrees_ == 0) {
    degrees_ = kLowPlateau;
    start_ = now;
  } else if (degrees_ != 0 && degrees <= degrees_ - 1 && !end_) {
    end_ = now;
  }
}

void SterilisationPlateau::Close(const COleDateTime& now) {
  if (start_ && !end_) end_ = now;
}

bool SterilisationPlateau::IsComplete() const { return degrees_ != 0 && start_ && end_; }

}  // namespace kelo::parsers::sm
