// The reply packets of the Cat link. The data field is B9, the command,
// the item count and the items; each item begins with its number:
//   analog inputs (0F): number, 16-bit value
//   byte flags (3C):    number, 8-bit value
//   flags (2D):         number, 16-bit value
//   parameters (28):    number, 16-bit value
// Items are read as many as the count says and as lie inside the data
// field.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "parsers/tuttnauer_systec/parse_data_tuttnauer.h"

namespace kelo::parsers::tuttnauer::cat {

enum Command : BYTE {
  kAnalogInputs = 0x0F,
  kByteFlags = 0x3C,
  kFlags = 0x2D,
  kParameters = 0x28,
};

inline constexpr BYTE kDataTag = 0xB9;
// Tag, command and count.
inline constexpr unsigned kShortestData = 3;

enum TokenKind : int {
  kKindByteFlags = 1,
  kKindFlags = 2,
  kKindAnalogInputs = 3,
  kKindParameters = 4,
};

// A packet's numbered items.
using Items = std::vector<std::pair<unsigned, unsigned>>;

class CTokenCat : public CTokenTuttnauerPacket {
 public:
  // Reads the items of a whole packet whose checksum holds.
  CTokenCat(const BYTE* packet, unsigned length);
  int GetKind() const override;
  BYTE GetCommand() const { return command_; }
  const Items& GetItems() const { return items_; }

 private:
  BYTE command_;
  Items items_;
};

// What a byte-flags reply says; a value is missing when its flag was not
// in the reply.
struct ByteFlags {
  std::optional<unsigned> program;
  std::optional<unsigned> cycle_state;
  std::optional<unsigned> error;
  std::optional<unsigned> sterilised;
};
ByteFlags ReadByteFlags(const Items& items);

// Whether a byte-flags cycle state says that a program runs.
inline bool IsRunning(const std::optional<unsigned>& state) { return state && *state >= 2 && *state <= 9; }

// The token of a whole packet: null when it is no Cat reply.
CTokenPtr MakeCatToken(const BYTE* packet, unsigned length);

}  // namespace kelo::parsers::tuttnauer::cat
