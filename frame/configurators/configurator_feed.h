// CConfiguratorFeed: the base of the sources a task takes received data
// from and the targets it sends data to, with where the feed is and the
// two stages each runs once.
#pragma once

#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::configurators {

// Where a feed is.
inline constexpr LONG kFeedNone = 0;
inline constexpr LONG kFeedLocal = 1;   // a folder or file of this workstation
inline constexpr LONG kFeedRemote = 2;  // the online service

class CConfiguratorFeed : public kelo::corelib::CManagedObject {
 public:
  LONG GetLocation() const { return location_; }

 protected:
  explicit CConfiguratorFeed(LONG location = kFeedNone) : location_(location) {}

  // Runs the stages not done yet, Prepare and then Transfer, each until it
  // answers 1 (complete); any other answer is handed back at once. Once
  // both completed, every call answers 1 without work.
  LONG StepStages(LONG argument);
  // Whether Prepare has not completed yet.
  bool IsBeforePrepare() const { return stage_ == kStagePrepare; }
  virtual LONG Prepare(LONG argument) { return 1; }
  virtual LONG Transfer(LONG argument) { return 1; }

 private:
  static constexpr int kStagePrepare = 1;
  static constexpr int kStageTransfer = 2;
  static constexpr int kStagesDone = 3;

  LONG location_;
  int stage_ = kStagePrepare;
};

}  // namespace kelo::configurators
