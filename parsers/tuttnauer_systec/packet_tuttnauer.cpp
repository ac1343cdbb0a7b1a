/*
 * Received bytes are cut into packets, and requests are built, by one layout and one checksum.
 * CutFrame judges only what begins at offset 0; where that is no packet, NextStart gives the
 * offset to skip to. Both rely on StartsAt, so they agree that a start cut short by the buffer's
 * end is still a start.
 */
#include "parsers/tuttnauer_systec/packet_tuttnauer.h"

namespace kelo::parsers::tuttnauer {

namespace {

BYTE SumOf(const BYTE* data, unsigned count) {
  unsigned sum = 0;
  for (unsigned i = 0; i < count; ++i) sum += data[i];
  return static_cast<BYTE>(sum & 0xFF);
}

bool StartsAt(const BYTE* data, unsigned length, unsigned offset) {
  // Only buffered bytes are compared, so an empty buffer passes and CutFrame calls it incomplete.
  for (unsigned i = 0; i < kStartLength && offset + i < length; ++i) {
    if (data[offset + i] != kStartByte) return false;
  }
  return true;
}

}  // namespace

Frame CutFrame(const BYTE* data, unsigned length, unsigned min_data_length) {
  if (!StartsAt(data, length, 0)) return {};
  if (length <= kLengthOffset) return {.cut = FrameCut::kIncomplete};
  const unsigned data_length = data[kLengthOffset];
  if (data_length == 0 || data_length < min_data_length) return {};
  const unsigned whole = data_length + kFrameOverhead;
  if (length < whole) return {.cut = FrameCut::kIncomplete};
  return {.cut = FrameCut::kComplete,
          .length = whole,
          .sum_ok = SumOf(data + kDataOffset, data_length) == data[kDataOffset + data_length]};
}

unsigned NextStart(const BYTE* data, unsigned length, unsigned from) {
  for (unsigned offset = from; offset < length; ++offset) {
    if (StartsAt(data, length, offset)) return offset;
  }
  return length;
}

std::vector<BYTE> RequestPacket(std::span<const BYTE> data) {
  std::vector<BYTE> packet(kStartLength, kStartByte);
  packet.push_back(kRequestAddress);
  // The length field is one byte, so `data` may hold at most 255 bytes; 13 data bytes make a
  // packet of 19.
  packet.push_back(static_cast<BYTE>(data.size()));
  packet.insert(packet.end(), data.begin(), data.end());
  packet.push_back(SumOf(data.data(), static_cast<unsigned>(data.size())));
  return packet;
}

}  // namespace kelo::parsers::tuttnauer
