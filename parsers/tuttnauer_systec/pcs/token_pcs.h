// The reply packet of the Pcs link: 35 bytes, N = 29, command 0x30, then
// six items of a size code (not checked), a value number and the value:
// two of 32 bits at offsets 6 and 12, four of 16 bits at 18, 22, 26, 30.
#pragma once

#include <optional>

#include "parsers/tuttnauer_systec/parse_data_tuttnauer.h"

namespace kelo::parsers::tuttnauer::pcs {

inline constexpr BYTE kCommand = 0x30;
inline constexpr unsigned kReplyDataLength = 29;

// Value numbers of the 32-bit items.
inline constexpr unsigned kValueProgram = 3;
inline constexpr unsigned kValueCycleState = 2;

class CTokenPcsReply : public CTokenTuttnauerPacket {
 public:
  // Reads a whole reply packet whose checksum holds; the readings are its
  // samples.
  explicit CTokenPcsReply(const BYTE* packet);
  int GetKind() const override { return 1; }
  const std::optional<unsigned>& GetProgram() const { return program_; }
  const std::optional<unsigned>& GetCycleState() const { return cycle_state_; }

 private:
  std::optional<unsigned> program_;
  std::optional<unsigned> cycle_state_;
};

// The sensor of a 16-bit value number; null for one no sensor takes.
const char* SensorOfValue(unsigned number);

}  // namespace kelo::parsers::tuttnauer::pcs
