/*
 * Encodes and reads DER items over byte spans. The writers build the contents first and wrap them
 * through AppendTlv, because the length stands ahead of the contents. Reader walks a span item by
 * item and hands out views into the caller's bytes, which must outlive every Item taken from them.
 * Its first failure is permanent, so a caller may check once after several reads.
 */
#include "platform/crypto/capi/der.h"

#include <charconv>
#include <cstdio>

#include "platform/sys/clock.h"

namespace kelo::crypto::der {
namespace {

// Lengths below 128 take one byte. Longer ones take a count byte and then the big-endian digits,
// collected in reverse: 300 is 0x012C and is written 82 01 2C.
void AppendLength(Bytes& out, std::size_t length) {
  if (length < 0x80) {
    out.push_back(static_cast<BYTE>(length));
    return;
  }
  BYTE digits[sizeof(std::size_t)];
  int count = 0;
  for (std::size_t rest = length; rest != 0; rest >>= 8) digits[count++] = static_cast<BYTE>(rest);
  out.push_back(static_cast<BYTE>(0x80 | count));
  while (count > 0) out.push_back(digits[--count]);
}

void AppendBase128(Bytes& out, unsigned long long value) {
  // Ten groups of seven bits hold any 64-bit value. Each byte but the last carries the high bit:
  // 840 is 6 * 128 + 72 and is written 86 48.
  BYTE digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<BYTE>(value & 0x7F);
    value >>= 7;
  } while (value != 0);
  while (count > 1) out.push_back(digits[--count] | 0x80);
  out.push_back(digits[0]);
}

bool ReadDigits(std::span<const BYTE> text, std::size_t at, int count, int* value) {
  if (at + static_cast<std::size_t>(count) > text.size()) return false;
  int result = 0;
  for (int i = 0; i < count; ++i) {
    BYTE c = text[at + i];
    if (c < '0' || c > '9') return false;
    result = result * 10 + (c - '0');
  }
  *value = result;
  return true;
}

}  // namespace

void AppendTlv(Bytes& out, BYTE tag, std::span<const BYTE> content) {
  out.push_back(tag);
  AppendLength(out, content.size());
  out.insert(out.end(), content.begin(), content.end());
}

Bytes Tlv(BYTE tag, std::span<const BYTE> content) {
  Bytes out;
  // Room for the tag and a length of up to five bytes.
  out.reserve(content.size() + 6);
  AppendTlv(out, tag, content);
  return out;
}

Bytes Join(std::initializer_list<std::span<const BYTE>> items) {
  Bytes out;
  for (std::span<const BYTE> item : items) out.insert(out.end(), item.begin(), item.end());
  return out;
}

Bytes ObjectIdentifier(std::string_view dotted) {
  std::vector<unsigned long long> arcs;
  const char* at = dotted.data();
  const char* end = dotted.data() + dotted.size();
  while (at < end) {
    unsigned long long arc = 0;
    auto [next, error] = std::from_chars(at, end, arc);
    if (error != std::errc() || next == at) return {};
    arcs.push_back(arc);
    at = next;
    if (at == end) break;
    // A dot must be followed by another arc, so "1.2." is refused here, while the empty arc of
    // "1..2" fails in from_chars.
    if (*at != '.' || at + 1 == end) return {};
    ++at;
  }
  // The first two arcs share one subidentifier: 2.x holds any x the reader
  // can give back (up to the 64-bit maximum less 80), so every identifier
  // read is written again.
  constexpr unsigned long long kLargestSecondArc = ~0ull - 80;
  if (arcs.size() < 2 || arcs[0] > 2 || (arcs[0] < 2 && arcs[1] > 39) || arcs[1] > kLargestSecondArc) return {};
  Bytes contents;
  // For 1.2.840 the first subidentifier is 1 * 40 + 2 = 42, so the contents are 2A 86 48.
  AppendBase128(contents, arcs[0] * 40 + arcs[1]);
  for (std::size_t i = 2; i < arcs.size(); ++i) AppendBase128(contents, arcs[i]);
  return Tlv(kObjectIdentifier, contents);
}

std::string ObjectIdentifierText(std::span<const BYTE> contents) {
  std::string text;
  unsigned long long value = 0;
  bool first = true;
  for (std::size_t i = 0; i < contents.size(); ++i) {
    if (value == 0 && contents[i] == 0x80) return {};  // not minimal
    // Shifting a larger value left by seven would lose its high bits and give a wrong arc.
    if (value > (~0ull >> 7)) return {};
    value = (value << 7) | (contents[i] & 0x7F);
    if (contents[i] & 0x80) {
      if (i + 1 == contents.size()) return {};
      continue;
    }
    if (first) {
      // Undoes the joining of the first two arcs: 42 gives 1.2, and everything from 80 up belongs
      // to 2, so 120 gives 2.40 and not 3.0.
      const unsigned long long top = value < 80 ? value / 40 : 2;
      text = std::to_string(top);
      text += '.';
      text += std::to_string(value - top * 40);
      first = false;
    } else {
      text += '.';
      text += std::to_string(value);
    }
    value = 0;
  }
  return text;
}

Bytes Integer(std::span<const BYTE> contents) {
  if (contents.empty()) {
    const BYTE zero = 0;
    return Tlv(kInteger, std::span<const BYTE>(&zero, 1));
  }
  return Tlv(kInteger, contents);
}

Bytes SmallInteger(unsigned value) {
  Bytes contents;
  do {
    contents.insert(contents.begin(), static_cast<BYTE>(value & 0xFF));
    value >>= 8;
  } while (value != 0);
  // A set high bit would make the number negative, so a zero goes in front: 200 is written 02 02
  // 00 C8.
  if (contents.front() & 0x80) contents.insert(contents.begin(), 0);
  return Tlv(kInteger, contents);
}

Bytes Time(ULONGLONG utc_file_time) {
  const std::int64_t seconds = kelo::sys::FileTimeToUnixSeconds(static_cast<std::int64_t>(utc_file_time));
  // Rounds down for times before 1970 too, so that the time of day is never negative: -1 second
  // gives day -1 and 86399 seconds, which is 23:59:59.
  std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  std::int64_t in_day = seconds - days * 86400;
  std::int64_t year = 0;
  unsigned month = 0, day = 0;
  kelo::sys::CivilFromDays(days, &year, &month, &day);
  const int hour = static_cast<int>(in_day / 3600);
  const int minute = static_cast<int>(in_day / 60 % 60);
  const int second = static_cast<int>(in_day % 60);
  char text[32];
  if (year >= 1950 && year <= 2049) {
    std::snprintf(text, sizeof(text), "%02d%02u%02u%02d%02d%02dZ", static_cast<int>(year % 100), month, day, hour,
                  minute, second);
    return Tlv(kUtcTime, std::span<const BYTE>(reinterpret_cast<const BYTE*>(text), 13));
  }
  std::snprintf(text, sizeof(text), "%04d%02u%02u%02d%02d%02dZ", static_cast<int>(year), month, day, hour, minute,
                second);
  return Tlv(kGeneralizedTime, std::span<const BYTE>(reinterpret_cast<const BYTE*>(text), 15));
}

std::optional<ULONGLONG> ReadTime(BYTE tag, std::span<const BYTE> contents) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::size_t at = 0;
  if (tag == kUtcTime) {
    if (!ReadDigits(contents, 0, 2, &year)) return std::nullopt;
    // The two digits stand for 1950 to 2049, the range Time writes in this form: 49 is 2049 and 50
    // is 1950.
    year += year < 50 ? 2000 : 1900;
    at = 2;
  } else if (tag == kGeneralizedTime) {
    if (!ReadDigits(contents, 0, 4, &year)) return std::nullopt;
    at = 4;
  } else {
    return std::nullopt;
  }
  if (!ReadDigits(contents, at, 2, &month) || !ReadDigits(contents, at + 2, 2, &day) ||
      !ReadDigits(contents, at + 4, 2, &hour) || !ReadDigits(contents, at + 6, 2, &minute))
    return std::nullopt;
  at += 8;
  // The seconds may be absent. Anything other than "Z" here must be two digits, so a zone offset
  // is refused, and a fraction after the seconds fails the check for the final "Z".
  if (at < contents.size() && contents[at] != 'Z') {
    if (!ReadDigits(contents, at, 2, &second)) return std::nullopt;
    at += 2;
  }
  if (at + 1 != contents.size() || contents[at] != 'Z') return std::nullopt;
  static constexpr int kMonthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // File times count from 1601, so earlier years are refused. February passes with 29 days here
  // and is checked against the leap year below.
  if (year < 1601 || month < 1 || month > 12 || day < 1 || day > kMonthDays[month - 1] || hour > 23 ||
      minute > 59 || second > 59)
    return std::nullopt;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  if (month == 2 && day == 29 && !leap) return std::nullopt;
  const std::int64_t days = kelo::sys::DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return static_cast<ULONGLONG>(kelo::sys::UnixSecondsToFileTime(seconds));
}

std::optional<Item> Reader::Next() {
  // Calling this at the end of the bytes counts as a failure too; callers test AtEnd first or use
  // NextIf.
  if (failed_ || rest_.size() < 2) {
    failed_ = true;
    return std::nullopt;
  }
  const BYTE tag = rest_[0];
  // Multi-byte tags never occur in what this code reads.
  if ((tag & 0x1F) == 0x1F) {
    failed_ = true;
    return std::nullopt;
  }
  std::size_t length = rest_[1];
  std::size_t header = 2;
  if (length & 0x80) {
    const std::size_t count = length & 0x7F;
    // A count of zero is the indefinite length, which DER does not allow. Four length bytes at
    // most also keep the shifts below within range.
    if (count == 0 || count > 4 || rest_.size() < 2 + count) {
      failed_ = true;
      return std::nullopt;
    }
    length = 0;
    for (std::size_t i = 0; i < count; ++i) length = (length << 8) | rest_[2 + i];
    header += count;
  }
  // The header is known to fit, so the subtraction cannot wrap, whereas adding the header to the
  // length might on a narrow size type.
  if (length > rest_.size() - header) {
    failed_ = true;
    return std::nullopt;
  }
  Item item{tag, rest_.subspan(header, length), rest_.subspan(0, header + length)};
  rest_ = rest_.subspan(header + length);
  return item;
}

std::optional<Item> Reader::NextIf(BYTE tag) {
  if (failed_ || rest_.empty() || rest_[0] != tag) return std::nullopt;
  return Next();
}

std::optional<Item> ReadWhole(std::span<const BYTE> bytes, BYTE tag) {
  Reader reader(bytes);
  std::optional<Item> item = reader.Next();
  // Bytes left over after the item make AtEnd false, so trailing data is refused.
  if (!item || item->tag != tag || !reader.AtEnd()) return std::nullopt;
  return item;
}

}  // namespace kelo::crypto::der
