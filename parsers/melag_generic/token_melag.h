// The tokens of the Melag packet protocol. A packet begins with SOH (0x01)
// and its command letter; a fixed-length packet ends in the XOR of its
// bytes from the letter up to the byte before the check; the printed
// protocol ("O") and the string table ("Y") end with ETX EOT and carry no
// check. Integers and floats are big-endian. Each token copies its packet
// in its constructor; its unit length is what the cutter consumes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::melag {

enum TokenKind : int {
  kKindRubbish = 0,
  kKindData = 1,
  kKindCycleCounter = 2,
  kKindProtocol = 3,
  kKindCalibration = 4,
  kKindDeviceId = 5,
  kKindManufacturingYear = 6,
  kKindStringTable = 7,
};

inline constexpr unsigned kDataLength = 89;
inline constexpr unsigned kCycleCounterLength = 33;
inline constexpr unsigned kCalibrationLength = 133;
inline constexpr unsigned kIdentityLength = 7;
// A printed protocol or string table longer than this without its ETX EOT
// is no packet: the cutter resynchronises instead of waiting forever.
inline constexpr unsigned kMaxTextPacketLength = 16u << 10;

// XOR of bytes 1 to length - 2 against the last byte.
bool ChecksumMatches(const BYTE* packet, unsigned length);

class CTokenMelag : public CTokenStream {
 public:
  explicit CTokenMelag(unsigned unit_length) : CTokenStream(unit_length) {}
};

class CTokenMelagPacket : public CTokenMelag {
 public:
  // Copies the packet; valid when its check matches (with_checksum).
  CTokenMelagPacket(const BYTE* packet, unsigned length, bool with_checksum);
  bool IsValid() const override { return valid_; }

 protected:
  const std::vector<BYTE>& Bytes() const { return bytes_; }
  unsigned U16At(unsigned offset) const;
  ULONG U32At(unsigned offset) const;

 private:
  std::vector<BYTE> bytes_;
  bool valid_;
};

// Raw values as they come: what a device without calibration data reports.
class CTokenMelagCalibrationBase : public CTokenMelagPacket {
 public:
  CTokenMelagCalibrationBase() : CTokenMelagPacket(nullptr, 0, false) {}
  bool IsValid() const override { return true; }
  int GetKind() const override { return kKindCalibration; }
  // The calibrated value of the channel, truncated toward zero.
  virtual LONG Calibrate(unsigned channel, unsigned raw) const;

 protected:
  CTokenMelagCalibrationBase(const BYTE* packet, unsigned length) : CTokenMelagPacket(packet, length, true) {}
};

class CTokenMelagCalibration : public CTokenMelagCalibrationBase {
 public:
  // At least kCalibrationLength bytes.
  explicit CTokenMelagCalibration(const BYTE* packet);
  bool IsValid() const override { return CTokenMelagPacket::IsValid(); }
  LONG Calibrate(unsigned channel, unsigned raw) const override;

 private:
  struct Point {
    unsigned y;
    unsigned x;
  };
  using Table = std::array<Point, 6>;
  static double Interpolated(const Table& table, unsigned raw, double scaled);

  std::array<float, 9> scale_{};
  std::array<unsigned, 8> offset_{};
  std::array<bool, 9> present_{};
  Table table3_{};
  Table table5_{};
  bool channel1_as_2_ = false;
};

class CTokenMelagData : public CTokenMelagPacket {
 public:
  // At least kDataLength bytes.
  explicit CTokenMelagData(const BYTE* packet) : CTokenMelagPacket(packet, kDataLength, true) {}
  int GetKind() const override { return kKindData; }

  bool IsRunning() const { return (Bytes()[84] & 0x20) != 0; }
  unsigned GetProgramFlags() const { return Bytes()[84] & 0xF0; }
  unsigned GetErrorCode() const { return Bytes()[85]; }
  unsigned GetProgramSeconds() const { return Bytes()[86] * 60u + Bytes()[87]; }
  // Windows-1252 text.
  std::string GetProgramName() const;
  // -1: no stage.
  int GetStageCode() const;
  void SetSamples(const CTokenMelagCalibrationBase& calibration);
};

class CTokenMelagCycleCounter : public CTokenMelagPacket {
 public:
  explicit CTokenMelagCycleCounter(const BYTE* packet) : CTokenMelagPacket(packet, kCycleCounterLength, true) {}
  int GetKind() const override { return kKindCycleCounter; }
  ULONG GetCycleCounter() const { return U32At(6); }
};

class CTokenMelagDeviceId : public CTokenMelagPacket {
 public:
  explicit CTokenMelagDeviceId(const BYTE* packet) : CTokenMelagPacket(packet, kIdentityLength, true) {}
  int GetKind() const override { return kKindDeviceId; }
  std::string GetText() const;  // "%05u"
};

class CTokenMelagManufacturingYear : public CTokenMelagPacket {
 public:
  explicit CTokenMelagManufacturingYear(const BYTE* packet) : CTokenMelagPacket(packet, kIdentityLength, true) {}
  int GetKind() const override { return kKindManufacturingYear; }
  std::string GetText() const;  // "%u"
};

// The device's printed protocol: the text between the 4-byte header and
// ETX EOT, with STX and ETX bytes removed.
class CTokenMelagProtocol : public CTokenMelagPacket {
 public:
  CTokenMelagProtocol(const BYTE* packet, unsigned length);
  bool IsValid() const override { return true; }
  int GetKind() const override { return kKindProtocol; }
};

// Consumed and not used.
class CTokenMelagStringTable : public CTokenMelag {
 public:
  explicit CTokenMelagStringTable(unsigned length) : CTokenMelag(length) {}
  int GetKind() const override { return kKindStringTable; }
};

class CTokenMelagRubbish : public CTokenMelag {
 public:
  CTokenMelagRubbish() : CTokenMelag(0) {}
  int GetKind() const override { return kKindRubbish; }
};

// The recognisers: each answers whether the buffer begins with its packet
// (and how long it is); *need_more is set when the buffer is too short to
// tell or to hold the whole packet.
bool IsMelagDataPacket(const BYTE* data, unsigned length, bool* need_more);
bool IsMelagCycleCounterPacket(const BYTE* data, unsigned length, bool* need_more);
bool IsMelagProtocolPacket(const BYTE* data, unsigned length, bool* need_more, unsigned* packet_length);
bool IsMelagCalibrationPacket(const BYTE* data, unsigned length, bool* need_more);
bool IsMelagDeviceIdPacket(const BYTE* data, unsigned length, bool* need_more);
bool IsMelagManufacturingYearPacket(const BYTE* data, unsigned length, bool* need_more);
bool IsMelagStringTablePacket(const BYTE* data, unsigned length, bool* need_more, unsigned* packet_length);

}  // namespace kelo::parsers::melag
