// The status record the Euronda poll hands on: 159 bytes, the head 0xFEED
// and its length, the up-time in 1/100 s, then zero-terminated texts in
// fixed slots, and a sum byte (poll and parser take the layout from one
// shared record definition, so that both read the same offsets). The token copies the record and reads its values once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "parsers/binary_data/feed_head.h"
#include "parsers/stream/token_stream.h"
#include "protocols/records/euronda_status_record.h"

namespace kelo::parsers::euronda {

enum TokenKind : int { kKindStatus = 1 };

inline constexpr unsigned kRecordLength = kelo::euronda::kRecordSize;
inline constexpr BYTE kHead0 = kFeedHead0, kHead1 = kFeedHead1;

class CTokenEurondaStatus : public CTokenStream {
 public:
  // `record` holds kRecordLength bytes. The token is valid when the phase,
  // the fault code and the error code read as hexadecimal numbers.
  explicit CTokenEurondaStatus(const BYTE* record);

  bool IsValid() const override { return valid_; }
  int GetKind() const override { return kKindStatus; }

  ULONGLONG GetTime() const { return time_; }
  const std::string& GetDeviceId() const { return device_id_; }
  // Absent when the slot is empty or unreadable.
  std::optional<std::uint32_t> GetCycleCounter() const { return cycle_counter_; }
  std::optional<unsigned> GetProgram() const { return program_; }
  unsigned GetFault() const { return fault_; }
  unsigned GetPhase() const { return phase_; }
  unsigned GetError() const { return error_; }
  // A program step with neither fault nor error.
  bool IsRunning() const { return phase_ != 0 && fault_ == 0 && error_ == 0; }

 private:
  bool valid_ = false;
  ULONGLONG time_ = 0;
  std::string device_id_;
  std::optional<std::uint32_t> cycle_counter_;
  std::optional<unsigned> program_;
  unsigned fault_ = 0;
  unsigned phase_ = 0;
  unsigned error_ = 0;
};

// The token of the record that begins the buffer; none with *need_more set
// while the buffer is the beginning of a record whose head says 159 bytes.
// A head with any other length, or a record whose sum byte does not hold,
// begins no record.
CTokenPtr RecogniseStatus(const BYTE* data, unsigned length, bool* need_more);

}  // namespace kelo::parsers::euronda
