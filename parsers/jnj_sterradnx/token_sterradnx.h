// The tokens of a Sterrad NX message. A message is a 10-byte header ("NE",
// the total length as a little-endian u32, 4 bytes unread), typed records
// and a 4-byte trailer; every number is little-endian. A record is a class
// letter, a type, 2 unread bytes, a u16 payload count n, 6 unread bytes and
// its payload: 12 + 3n bytes for class 'P' type 5, else 12 + n.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "parsers/stream/token_stream.h"

namespace kelo::parsers::sterradnx {

enum SterradNxKind : int {
  kNxRubbish = 0,
  kNxStart = 1,
  kNxData = 2,
  kNxEnd = 3,
  // The message in progress lost its framing (a record that runs past the
  // length the header announced): its cycle cannot be trusted to be whole.
  kNxCut = 4,
};

inline constexpr unsigned kHeaderLength = 10;
inline constexpr unsigned kTrailerLength = 4;
// A record is sized once its first 6 bytes are there.
inline constexpr unsigned kRecordSizedAt = 6;
inline constexpr unsigned kRecordHeaderLength = 12;
inline constexpr unsigned kMeasurementLength = 56;
// The longest record: class 'P' type 5 with a payload count of 0xFFFF.
inline constexpr unsigned kLongestRecord = kRecordHeaderLength + 3 * 0xFFFFu;

inline constexpr char kMeasurementClass = 'O';

// The record length that the first kRecordSizedAt bytes announce.
unsigned RecordLength(const unsigned char* record);
bool IsKnownRecordClass(char record_class);

class CTokenSterradNxStart : public CTokenStream {
 public:
  explicit CTokenSterradNxStart(std::uint32_t total) : CTokenStream(kHeaderLength), total_(total) {}
  int GetKind() const override { return kNxStart; }
  std::uint32_t GetTotal() const { return total_; }

 private:
  std::uint32_t total_;
};

class CTokenSterradNxEnd : public CTokenStream {
 public:
  CTokenSterradNxEnd() : CTokenStream(kTrailerLength) {}
  int GetKind() const override { return kNxEnd; }
};

class CTokenSterradNxCut : public CTokenStream {
 public:
  CTokenSterradNxCut() : CTokenStream(0) {}
  int GetKind() const override { return kNxCut; }
};

// One whole record, copied. Its fields are read only when the record is
// long enough to hold them: a short measurement is invalid and nothing of
// it is read.
class CTokenSterradNxData : public CTokenStream {
 public:
  // `length` bytes of the record, which is RecordLength of them.
  CTokenSterradNxData(const unsigned char* record, unsigned length);

  int GetKind() const override { return kNxData; }
  bool IsValid() const override { return valid_; }
  char GetClass() const { return static_cast<char>(bytes_[0]); }
  unsigned GetType() const { return bytes_[1]; }

  // The u32 at offset 12; none for a record shorter than 16 bytes.
  std::optional<std::uint32_t> Number() const;
  // The signed seconds since 1970 at offset 12; none when too short or not
  // after 1970.
  std::optional<std::time_t> Time() const;
  // The payload as UTF-16LE in the installation's ANSI code page, trailing
  // blanks removed; an 'S' 6 bar code longer than 33 bytes keeps exactly
  // its first 10 characters.
  std::string Text() const;

  // Measurements ('O' type 1 or 2 of 56 bytes): the phase number and the
  // sample time (none when not after 1970); the samples are the token's.
  std::uint32_t GetPhase() const { return U32At(12); }
  std::optional<std::time_t> GetSampleTime() const;
  bool IsReducedMeasurement() const { return GetType() == 2; }

 private:
  std::uint32_t U32At(unsigned offset) const;
  void ReadSamples();

  std::vector<unsigned char> bytes_;
  bool valid_ = false;
};

}  // namespace kelo::parsers::sterradnx
