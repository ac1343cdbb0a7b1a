// CProtocolStateSirona: asks a Sirona device for fourteen one-byte values,
// one code after the other, and hands each complete round to the parser as
// one 37-byte record (magic 0xFEED, length, 0, up-time in 10 ms, 1, the
// values, an 8-bit sum).
#pragma once

#include <array>

#include "protocols/framework/protocol_state.h"
#include "platform/corelib/system/uptime.h"
#include "protocols/sirona/sirona_values.h"

namespace kelo::sirona {

class CProtocolStateSirona : public kelo::protocols::CProtocolState {
 public:
  static constexpr ULONG kRecordSize = 37;
  static constexpr ULONGLONG kRepeatAfterMs = 6000;

  kelo::protocols::CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;

  WORD GetIndex() const { return index_; }
  ULONG GetReceiveLength() const { return buffer_.GetLength(); }
  const std::array<BYTE, kRecordSize>& GetRecord() const { return record_; }

 private:
  void Step(VARIANT* output, VARIANT* result);
  void SendRequest(VARIANT* output);
  void DeliverRecord(VARIANT* result);

  std::array<BYTE, kRecordSize> record_{};
  kelo::protocols::CBuffer buffer_;
  kelo::corelib::CUptime uptime_;
  WORD index_ = 0;
  // 64-bit ticks: the comparisons stay right across the 32-bit tick wrap.
  ULONGLONG last_request_ = 0;
  // Set at the start and after a round: the next call asks the first code
  // whatever the line brought in between.
  bool request_due_ = true;
};

}  // namespace kelo::sirona
