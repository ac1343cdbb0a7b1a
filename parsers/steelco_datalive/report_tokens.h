// CReportTokens: the tokens of the report being read, held until its root
// element closes. The state engine sees a report whole or not at all: a
// report cut off, broken or followed by the next one before it ended is
// dropped (its reader logs it) and leaves no half-written record.
//
// Held tokens (values and text lines) are bounded as every token queue is
// (CTokenHelper: beyond kMaxQueuedTokens they are dropped and logged once);
// the released ones are what a closed report holds, whose samples are
// bounded by the samples' reader, and what ends it, which no bound drops. Not thread-safe: it belongs to its assembly.
#pragma once

#include <deque>

#include "parsers/framework/token.h"
#include "parsers/framework/token_helper.h"
#include "parsers/framework/token_value.h"

namespace kelo::parsers::steelco_datalive {

class CReportTokens : public CTokenHelper {
 public:
  // The held tokens go, in order, behind those released before.
  void Release();
  // Behind everything released so far.
  void ReleaseToken(CTokenPtr token) {
    if (token) released_.push_back(std::move(token));
  }
  // A token holding only the value, behind everything released so far.
  void ReleaseValue(const CTokenValue& value);
  // The oldest released token, or null.
  CTokenPtr TakeReleased();
  // Forgets the held tokens; the released ones stay.
  void Drop() { ClearTokens(); }
  bool HoldsAny() const { return GetQueuedCount() != 0; }

  using CTokenHelper::SetHelperLog;

 private:
  std::deque<CTokenPtr> released_;
};

}  // namespace kelo::parsers::steelco_datalive
