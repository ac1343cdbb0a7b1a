// Biotool records for the tests: answer frames as the device sends them,
// wrapped into records by the record builder the protocol module calls, so
// that parser and poll share one layout.
#pragma once

#include <string>
#include <vector>

#include "platform/oleaut/safearray.h"
#include "protocols/records/biotool_frame.h"
#include "protocols/records/biotool_record.h"

namespace kelo::parsers::biotool::testing {

using Bytes = std::vector<BYTE>;

// A5 F0, the frame's length (high byte first), the payload, the sum.
inline Bytes AnswerFrame(const Bytes& payload) {
  const std::size_t length = payload.size() + 5;
  Bytes frame{kelo::biotool::kStart1, kelo::biotool::kStart2, static_cast<BYTE>(length >> 8),
              static_cast<BYTE>(length)};
  frame.insert(frame.end(), payload.begin(), payload.end());
  frame.push_back(kelo::biotool::Sum8(frame));
  return frame;
}

inline std::string RecordOf(BYTE kind, ULONGLONG hundredths, const Bytes& frame) {
  CComVariant record;
  if (!kelo::biotool::BuildRecord(&record, kind, hundredths, frame)) return {};
  if (record.vt != (VT_ARRAY | VT_UI1) || record.parray == nullptr) return {};
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(record.parray, &data))) return {};
  std::string bytes(static_cast<const char*>(data), record.parray->rgsabound[0].cElements);
  SafeArrayUnaccessData(record.parray);
  return bytes;
}

// The 12 characters of a text field, padded with blanks.
inline void PutText(Bytes& payload, std::size_t at, const std::string& text) {
  for (std::size_t i = 0; i < 12; ++i) payload[at + i] = static_cast<BYTE>(i < text.size() ? text[i] : ' ');
}

// Record offsets less the 18 bytes of record head and frame head give the
// payload's.
inline std::string Information(const std::string& device_id, BYTE device_kind) {
  Bytes payload(16, 0);
  PutText(payload, 0, device_id);
  payload[15] = device_kind;
  return RecordOf(kelo::biotool::KindIdentify, 0, AnswerFrame(payload));
}

inline std::string Program(const std::string& text) {
  Bytes payload(27, 0);
  PutText(payload, 1, text);
  return RecordOf(kelo::biotool::KindProtocol, 0, AnswerFrame(payload));
}

struct Process {
  ULONGLONG hundredths = 0;
  BYTE status = 0xD1;
  unsigned readings[10] = {1210, 2000, 30, 40, 5000, 60, 70, 80, 90, 100};
};

inline std::string ProcessRecord(const Process& p) {
  Bytes payload(18, 0);
  auto wide = [&](std::size_t at, unsigned value) {
    payload[at] = static_cast<BYTE>(value >> 8);
    payload[at + 1] = static_cast<BYTE>(value);
  };
  wide(4, p.readings[0]);
  wide(6, p.readings[1]);
  payload[8] = static_cast<BYTE>(p.readings[2]);
  payload[9] = static_cast<BYTE>(p.readings[5]);
  wide(10, p.readings[4]);
  payload[12] = static_cast<BYTE>(p.readings[3]);
  payload[13] = static_cast<BYTE>(p.readings[8]);
  payload[14] = static_cast<BYTE>(p.readings[9]);
  payload[15] = static_cast<BYTE>(p.readings[6]);
  payload[16] = static_cast<BYTE>(p.readings[7]);
  payload[17] = p.status;
  return RecordOf(kelo::biotool::KindRead, p.hundredths, AnswerFrame(payload));
}

inline std::string Running(ULONGLONG hundredths, BYTE status) { return ProcessRecord({.hundredths = hundredths, .status = status}); }

}  // namespace kelo::parsers::biotool::testing
