/*
 * Replies of the Cat link become tokens here in two steps. MakeCatToken checks the tag and the
 * command and answers null for other packets; the constructor then walks the data field and keeps
 * each item as a number and value pair. GetKind follows from the command alone, and ReadByteFlags
 * turns such pairs into named values.
 */
#include "parsers/tuttnauer_systec/cat/token_cat.h"

#include "parsers/tuttnauer_systec/packet_tuttnauer.h"

namespace kelo::parsers::tuttnauer::cat {

using kelo::corelib::MakeManagedAs;

namespace {

unsigned ItemSizeOf(BYTE command) { return command == kByteFlags ? 2 : 3; }

bool IsCommand(BYTE command) {
  return command == kAnalogInputs || command == kByteFlags || command == kFlags || command == kParameters;
}

}  // namespace

CTokenCat::CTokenCat(const BYTE* packet, unsigned length)
    : CTokenTuttnauerPacket(length, true), command_(packet[kDataOffset + 1]) {
  const unsigned data_length = packet[kLengthOffset];
  const unsigned count = packet[kDataOffset + 2];
  const unsigned size = ItemSizeOf(command_);
  // The data length must be at least 3, or the unsigned subtraction wraps. With 10 data bytes and
  // 3-byte items, room is 7 / 3 = 2, so a count of 5 still yields two items.
  const unsigned room = (data_length - kShortestData) / size;
  const BYTE* item = packet + kDataOffset + kShortestData;
  for (unsigned i = 0; i < count && i < room; ++i, item += size) {
    const unsigned value = size == 2 ? item[1] : (static_cast<unsigned>(item[1]) << 8) | item[2];
    items_.emplace_back(item[0], value);
  }
}

int CTokenCat::GetKind() const {
  switch (command_) {
    case kByteFlags: return kKindByteFlags;
    case kFlags: return kKindFlags;
    case kAnalogInputs: return kKindAnalogInputs;
    default: return kKindParameters;
  }
}

ByteFlags ReadByteFlags(const Items& items) {
  ByteFlags flags;
  for (const auto& [number, value] : items) {
    switch (number) {
      case 0: flags.program = value; break;
      case 4: flags.cycle_state = value; break;
      // Numbers 14 and 15 fill the same field, so the later item in the reply wins.
      case 14:
      case 15: flags.error = value; break;
      case 16:
      case 17: flags.sterilised = value; break;
      default: break;
    }
  }
  return flags;
}

CTokenPtr MakeCatToken(const BYTE* packet, unsigned length) {
  // The cutter has checked the data length: tag, command and count are there.
  if (packet[kDataOffset] != kDataTag || !IsCommand(packet[kDataOffset + 1])) return {};
  return MakeManagedAs<CToken, CTokenCat>(packet, length);
}

}  // namespace kelo::parsers::tuttnauer::cat
