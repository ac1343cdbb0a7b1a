// The ByteBus wire format: a body (address, control, information) followed
// by its FCS-16 low byte first, every 0x10 doubled, between DLE STX and
// DLE ETX. The helpers here know bytes only; the link decides what a body
// means.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::bytebus {

using Bytes = std::vector<BYTE>;

inline constexpr BYTE kDle = 0x10, kStx = 0x02, kEtx = 0x03;

// Control bytes as sent, and the masks a received control byte is matched with.
inline constexpr BYTE kControlInformation = 0x10;
inline constexpr BYTE kControlReceiveReady = 0x11, kControlReceiveNotReady = 0x19, kControlReject = 0x15;
inline constexpr BYTE kControlSnrm = 0x93, kControlUa = 0x73, kControlDisc = 0x53, kControlFrmr = 0x97;
inline constexpr BYTE kUnnumberedMask = 0xEC, kSupervisoryMask = 0x0C;
inline constexpr BYTE kSupervisoryRr = 0x00, kSupervisoryRnr = 0x08, kSupervisoryRej = 0x04;

// Positions inside the receive buffer: start is the first byte after DLE STX,
// end the DLE of DLE ETX (it may lie before start).
struct FrameBounds {
  ULONG start;
  ULONG end;
};

// The first DLE STX ... DLE ETX marks in the bytes, or nothing while one is missing.
std::optional<FrameBounds> FindFrame(std::span<const BYTE> bytes);
// The unstuffed body between the marks when its FCS matches.
std::optional<Bytes> DecodeFrame(std::span<const BYTE> bytes, FrameBounds bounds);
// The stuffed frame of a body; empty for an empty body.
Bytes EncodeFrame(std::span<const BYTE> body);

}  // namespace kelo::bytebus
