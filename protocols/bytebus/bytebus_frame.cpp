#include "protocols/bytebus/bytebus_frame.h"

#include "protocols/bytebus/fcs16.h"

namespace kelo::bytebus {

std::optional<FrameBounds> FindFrame(std::span<const BYTE> bytes) {
  std::optional<ULONG> start, end;
  bool after_dle = false;
  for (ULONG i = 0; i < bytes.size() && !(start && end); ++i) {
    BYTE b = bytes[i];
    if (after_dle) {
      if (b == kStx) start = i + 1;
      if (b == kEtx) end = i - 1;
      // A doubled DLE is one data byte: it marks nothing.
      after_dle = false;
      continue;
    }
    after_dle = b == kDle;
  }
  if (!start || !end) return std::nullopt;
  return FrameBounds{*start, *end};
}

std::optional<Bytes> DecodeFrame(std::span<const BYTE> bytes, FrameBounds bounds) {
  if (bounds.end < bounds.start || bounds.end > bytes.size()) return std::nullopt;
  Bytes body;
  body.reserve(bounds.end - bounds.start);
  for (ULONG i = bounds.start; i < bounds.end; ++i) {
    body.push_back(bytes[i]);
    if (bytes[i] == kDle && i + 1 < bounds.end && bytes[i + 1] == kDle) ++i;
  }
  if (body.size() < 4) return std::nullopt;
  BYTE fcs_low = body[body.size() - 2], fcs_high = body[body.size() - 1];
  body.resize(body.size() - 2);
  CFcs16 fcs;
  fcs.UpdateBlock(body.data(), static_cast<ULONG>(body.size()), true);
  WORD value = fcs.GetValue();
  if ((value & 0xFF) != fcs_low || (value >> 8) != fcs_high) return std::nullopt;
  return body;
}

namespace {

void PutStuffed(Bytes& out, BYTE b) {
  out.push_back(b);
  if (b == kDle) out.push_back(b);
}

}  // namespace

Bytes EncodeFrame(std::span<const BYTE> body) {
  Bytes out;
  if (body.empty()) return out;
  CFcs16 fcs;
  fcs.UpdateBlock(body.data(), static_cast<ULONG>(body.size()), true);
  WORD value = fcs.GetValue();
  out.reserve(body.size() * 2 + 8);
  out.push_back(kDle);
  out.push_back(kStx);
  for (BYTE b : body) PutStuffed(out, b);
  PutStuffed(out, static_cast<BYTE>(value & 0xFF));
  PutStuffed(out, static_cast<BYTE>(value >> 8));
  out.push_back(kDle);
  out.push_back(kEtx);
  return out;
}

}  // namespace kelo::bytebus
