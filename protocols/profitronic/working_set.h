// CWorkingSet: what the Profitronic telegrams share about the controller's
// cycle: whether it runs, whether its stored protocol is still to be read,
// and until when a protocol that fails its check is read again.
#pragma once

#include <optional>

#include "platform/corelib/system/managed_object.h"

namespace kelo::profitronic {

class CWorkingSet : public kelo::corelib::CManagedObject {
 public:
  // A protocol that fails its check is read again for this long after the cycle's end.
  static constexpr ULONGLONG kProtocolGraceMs = 5 * 60 * 1000;

  bool IsRunning() const { return running_ != 0; }
  // Sets the changed flag when the value changes.
  void SetRunning(bool running);
  // Answers the changed flag and clears it.
  bool TakeChanged();
  bool IsProtocolPending() const { return protocol_pending_ != 0; }
  void SetProtocolPending(bool pending) { protocol_pending_ = pending ? 1 : 0; }

  void SetDeadline(ULONGLONG tick) { deadline_ = tick; }
  void ClearDeadline() { deadline_.reset(); }
  // A cleared deadline holds nothing back: once a new cycle has begun, the
  // protocol of the previous one is not waited for any longer.
  bool DeadlinePassed(ULONGLONG now) const { return !deadline_ || now > *deadline_; }
  bool HasDeadline() const { return deadline_.has_value(); }

 private:
  BYTE running_ = 0;
  BYTE protocol_pending_ = 0;
  BYTE changed_ = 0;
  // In 64-bit ticks rather than wall-clock time: a clock set back by the
  // user does not stretch the grace period.
  std::optional<ULONGLONG> deadline_;
};

}  // namespace kelo::profitronic
