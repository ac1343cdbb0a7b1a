// CWriteTally: the failed writes into one storage tree (a record, or the
// device's own storage). Every section writer of the tree counts into the
// same tally, so that the cycle learns at its end whether its record holds
// everything that was written into it. A section that the configuration
// leaves out, or that the record does not have, is no failed write.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::parsers {

class CWriteTally {
 public:
  void NoteFailure() { ++failures_; }
  ULONG GetFailures() const { return failures_; }
  bool HasFailures() const { return failures_ != 0; }

 private:
  ULONG failures_ = 0;
};

}  // namespace kelo::parsers
