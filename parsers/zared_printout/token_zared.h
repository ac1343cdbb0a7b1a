// The tokens of the Zared washer-disinfector packet stream. A packet
// begins with the magic 0xFEED (bytes 0xED 0xFE), its length (header
// included) and its type; integers are little-endian and no check is sent.
// Type 1, and type 2 subtype 6, are data packets (154 payload bytes from
// offset 5 or 6); type 2 subtype 5 is the report (336 payload bytes from
// offset 6). Each token copies its payload in its constructor; its unit
// length is the packet length field.
#pragma once

#include <array>
#include <string>

#include "platform/atl/coledatetime.h"
#include "parsers/stream/token_stream.h"

namespace kelo::parsers::zared {

enum TokenKind : int { kKindRubbish = 0, kKindData = 1, kKindReport = 2 };

inline constexpr unsigned kDataPayload = 154;
inline constexpr unsigned kReportPayload = 336;
inline constexpr unsigned kMaxReportEntries = 30;

class CTokenZaredPrf : public CTokenStream {
 public:
  explicit CTokenZaredPrf(unsigned unit_length) : CTokenStream(unit_length) {}
};

// Where a recognised packet's payload begins and how long the packet is.
struct PacketFrame {
  unsigned payload_offset = 0;
  unsigned length = 0;
};

// The header tests: whether the buffer begins with a whole packet of the
// kind; *need_more is set when the buffer is too short to tell or to hold
// the packet. A packet whose length field cannot hold its header and
// payload is no packet of the kind.
bool IsDataPacket(const BYTE* data, unsigned length, bool* need_more, PacketFrame* frame);
bool IsReportPacket(const BYTE* data, unsigned length, bool* need_more, PacketFrame* frame);

class CTokenZaredPrfData : public CTokenZaredPrf {
 public:
  // The packet holds at least frame.length bytes.
  CTokenZaredPrfData(const BYTE* packet, const PacketFrame& frame);
  int GetKind() const override { return kKindData; }

  bool IsRunning() const { return payload_[3] == 1 || payload_[3] == 2; }
  bool IsParameterFulfilled() const { return payload_[4] != 0; }
  COleDateTime GetDateTime() const;
  std::string GetDeviceId() const;
  // Converted from the device's code page (850) to Windows-1252, trimmed.
  std::string GetProgramName() const;
  int GetStageCode() const;
  bool IsServiceProgram() const;
  std::string GetResultText() const;
  // The counter table: one "label value\r\n" row per counter.
  std::string FormatCounters() const;

 private:
  ULONG U32At(unsigned offset) const;
  std::string TextAt(unsigned offset, unsigned width) const;

  std::array<BYTE, kDataPayload> payload_{};
};

class CTokenZaredPrfReport : public CTokenZaredPrf {
 public:
  CTokenZaredPrfReport(const BYTE* packet, const PacketFrame& frame);
  int GetKind() const override { return kKindReport; }

  // The event log: one "time message\n" line per entry that has a message.
  std::string FormatReport() const;

 private:
  std::array<BYTE, kReportPayload> payload_{};
};

class CTokenZaredPrfRubbish : public CTokenZaredPrf {
 public:
  CTokenZaredPrfRubbish() : CTokenZaredPrf(0) {}
  int GetKind() const override { return kKindRubbish; }
};

// Seconds as a span in the module's format text (%D whole days, %H, %M,
// %S within the day).
std::string FormatSpan(ULONG seconds, unsigned format_id);

}  // namespace kelo::parsers::zared
