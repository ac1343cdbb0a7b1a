// CResultWatchdog: notices record fetches that keep failing. It fires once
// failures have gone on, without a success in between, for its limit in
// minutes of local time, so that a family can skip a record that never
// comes instead of asking for it for ever.
#pragma once

#include "platform/atl/coledatetime.h"

namespace kelo::http {

class CResultWatchdog {
 public:
  explicit CResultWatchdog(double limit_minutes = 5) : limit_minutes_(limit_minutes) {
    first_failure_.SetStatus(COleDateTime::invalid);
  }
  virtual ~CResultWatchdog() = default;

  // True when this failure ends a run of failures as long as the limit.
  bool Notify(bool success);
  void Reset() { first_failure_.SetStatus(COleDateTime::invalid); }

 private:
  COleDateTime first_failure_;
  double limit_minutes_;
};

}  // namespace kelo::http
