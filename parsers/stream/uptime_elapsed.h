// The time of a record that carries the protocol module's up-time stamp
// (1/100 s), counted from the first record of the cycle. An up-time that
// goes back (the poll restarted) keeps the last time, so that the samples
// stay in order.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::parsers::stream {

class CUptimeElapsed {
 public:
  // 1/100 s since the first stamp given.
  ULONG Next(ULONGLONG uptime) {
    if (!started_) {
      started_ = true;
      base_ = uptime;
    }
    if (uptime >= base_) last_ = static_cast<ULONG>(uptime - base_);
    return last_;
  }

 private:
  bool started_ = false;
  ULONGLONG base_ = 0;
  ULONG last_ = 0;
};

}  // namespace kelo::parsers::stream
