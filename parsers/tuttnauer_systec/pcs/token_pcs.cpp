#include "parsers/tuttnauer_systec/pcs/token_pcs.h"

#include "parsers/tuttnauer_systec/packet_tuttnauer.h"
#include "parsers/tuttnauer_systec/pcs/pcs_family.h"

namespace kelo::parsers::tuttnauer::pcs {

namespace {

constexpr unsigned kLongItems[] = {6, 12};
constexpr unsigned kShortItems[] = {18, 22, 26, 30};
constexpr unsigned kReplyLength = kReplyDataLength + kFrameOverhead;

unsigned U32At(const BYTE* bytes) {
  return (static_cast<unsigned>(bytes[0]) << 24) | (static_cast<unsigned>(bytes[1]) << 16) |
         (static_cast<unsigned>(bytes[2]) << 8) | bytes[3];
}

}  // namespace

const char* SensorOfValue(unsigned number) {
  switch (number) {
    case 5:
    case 13: return kSensor01;
    case 2:
    case 10: return kSensor02;
    case 11: return kSensor03;
    case 12: return kSensor04;
    default: return nullptr;
  }
}

CTokenPcsReply::CTokenPcsReply(const BYTE* packet) : CTokenTuttnauerPacket(kReplyLength, true) {
  for (unsigned offset : kLongItems) {
    const unsigned number = packet[offset + 1];
    const unsigned value = U32At(packet + offset + 2);
    if (number == kValueProgram) program_ = value;
    if (number == kValueCycleState) cycle_state_ = value;
  }
  for (unsigned offset : kShortItems) {
    const unsigned value = (static_cast<unsigned>(packet[offset + 2]) << 8) | packet[offset + 3];
    if (const char* key = SensorOfValue(packet[offset + 1])) MutableSamples().Set(key, static_cast<ULONG>(value));
  }
}

}  // namespace kelo::parsers::tuttnauer::pcs
