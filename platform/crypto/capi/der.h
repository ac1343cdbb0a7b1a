// The few DER building blocks the certificate code encodes and reads by
// hand: tag-length-value items with definite lengths and one-byte tags,
// object identifiers, integers and times. The reader never reads past the
// bytes it was given.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::crypto::der {

constexpr BYTE kBoolean = 0x01;
constexpr BYTE kInteger = 0x02;
constexpr BYTE kBitString = 0x03;
constexpr BYTE kOctetString = 0x04;
constexpr BYTE kNull = 0x05;
constexpr BYTE kObjectIdentifier = 0x06;
constexpr BYTE kUtf8String = 0x0C;
constexpr BYTE kPrintableString = 0x13;
constexpr BYTE kTeletexString = 0x14;
constexpr BYTE kIa5String = 0x16;
constexpr BYTE kUtcTime = 0x17;
constexpr BYTE kGeneralizedTime = 0x18;
constexpr BYTE kUniversalString = 0x1C;
constexpr BYTE kBmpString = 0x1E;
constexpr BYTE kSequence = 0x30;
constexpr BYTE kSet = 0x31;
constexpr BYTE ContextPrimitive(int number) { return static_cast<BYTE>(0x80 | number); }
constexpr BYTE ContextConstructed(int number) { return static_cast<BYTE>(0xA0 | number); }

using Bytes = std::vector<BYTE>;

void AppendTlv(Bytes& out, BYTE tag, std::span<const BYTE> content);
Bytes Tlv(BYTE tag, std::span<const BYTE> content);
// Concatenation of already encoded items.
Bytes Join(std::initializer_list<std::span<const BYTE>> items);

// A dotted object identifier as a whole item; empty when the text is not
// one (at least two arcs, the first 0 to 2).
Bytes ObjectIdentifier(std::string_view dotted);
// The dotted text of an identifier's contents; empty when malformed.
std::string ObjectIdentifierText(std::span<const BYTE> contents);

// An INTEGER item from the contents bytes as they stand (big-endian two's
// complement), and from a non-negative number.
Bytes Integer(std::span<const BYTE> contents);
Bytes SmallInteger(unsigned value);

// A UTC time as UTCTime for the years 1950 to 2049 and as GeneralizedTime
// otherwise; the time's fraction of a second is dropped.
Bytes Time(ULONGLONG utc_file_time);
// The time of a UTCTime or GeneralizedTime item's contents, read to the
// second with the zone "Z"; nullopt when malformed.
std::optional<ULONGLONG> ReadTime(BYTE tag, std::span<const BYTE> contents);

// One item read from a sequence of items.
struct Item {
  BYTE tag = 0;
  std::span<const BYTE> contents;
  std::span<const BYTE> whole;  // tag and length included
};

class Reader {
 public:
  explicit Reader(std::span<const BYTE> bytes) : rest_(bytes) {}

  bool AtEnd() const { return rest_.empty() && !failed_; }
  bool failed() const { return failed_; }
  // The next item; nullopt (and failed) when the bytes do not hold one.
  std::optional<Item> Next();
  // The next item when it has the tag; nullopt, without consuming it, when
  // it has another tag or the end is reached.
  std::optional<Item> NextIf(BYTE tag);
  BYTE PeekTag() const { return rest_.empty() ? 0 : rest_[0]; }

 private:
  std::span<const BYTE> rest_;
  bool failed_ = false;
};

// The contents of a single item that must fill all of `bytes`.
std::optional<Item> ReadWhole(std::span<const BYTE> bytes, BYTE tag);

}  // namespace kelo::crypto::der
