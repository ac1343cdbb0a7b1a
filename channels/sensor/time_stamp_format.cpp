/*
 * Writes dates as text by a pattern that is taken apart once and then used for many dates. The
 * constructor cuts the pattern into pieces, a literal and the field after it, and Format joins
 * these with the date's numbers. Patterns with a code outside the table, and dates that cannot be
 * split into fields, go to COleDateTime::Format, whose text the short way has to match.
 */
#include "channels/sensor/time_stamp_format.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <utility>

#include "platform/atl/coledatetime.h"

namespace kelo::channels {

namespace {

struct FieldCode {
  char code;
  CTimeStampFormat::Field field;
  unsigned width;  // digits at least, leading zeros included
};
constexpr FieldCode kFieldCodes[] = {
    {'d', CTimeStampFormat::Field::kDay, 2},    {'m', CTimeStampFormat::Field::kMonth, 2},
    {'Y', CTimeStampFormat::Field::kYear, 1},   {'H', CTimeStampFormat::Field::kHour, 2},
    {'M', CTimeStampFormat::Field::kMinute, 2}, {'S', CTimeStampFormat::Field::kSecond, 2},
};

unsigned ValueOf(CTimeStampFormat::Field field, const SYSTEMTIME& fields) {
  switch (field) {
    case CTimeStampFormat::Field::kDay: return fields.wDay;
    case CTimeStampFormat::Field::kMonth: return fields.wMonth;
    case CTimeStampFormat::Field::kYear: return fields.wYear;
    case CTimeStampFormat::Field::kHour: return fields.wHour;
    case CTimeStampFormat::Field::kMinute: return fields.wMinute;
    case CTimeStampFormat::Field::kSecond: return fields.wSecond;
    case CTimeStampFormat::Field::kNone: break;
  }
  return 0;
}

// The digits of a field that is never negative, at least `width` of them.
void AppendNumber(std::string& out, unsigned value, unsigned width) {
  // Ten digits hold the largest 32-bit value, 4294967295. They are gathered lowest first and
  // written out backwards, so 7 with width 2 becomes "07"; the do loop gives 0 its one digit.
  char digits[10];
  unsigned count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (; width > count; --width) out += '0';
  while (count > 0) out += digits[--count];
}

}  // namespace

CTimeStampFormat::CTimeStampFormat(const char* pattern) : pattern_(pattern) { own_fields_ = TakeApart(); }

// Reads the pattern as COleDateTime does: a '%' that ends the pattern is a
// literal, and '#' is a flag only when a code follows it.
bool CTimeStampFormat::TakeApart() {
  Piece piece;
  std::string_view rest = pattern_;
  while (!rest.empty()) {
    const size_t percent = rest.find('%');
    piece.literal.append(rest.substr(0, percent));
    if (percent == std::string_view::npos) break;
    rest.remove_prefix(percent + 1);
    if (rest.empty()) {
      piece.literal += '%';
      break;
    }
    // A '#' at the very end is no flag but becomes the code itself, which the table does not know,
    // so such a pattern goes to COleDateTime.
    const bool trimmed = rest.front() == '#' && rest.size() > 1;
    if (trimmed) rest.remove_prefix(1);
    const char code = rest.front();
    rest.remove_prefix(1);
    if (code == '%') {
      piece.literal += '%';
      // The piece stays open, so "100%% at %H" gives one piece: the literal "100% at " and the
      // hour.
      continue;
    }
    const FieldCode* known = std::find_if(std::begin(kFieldCodes), std::end(kFieldCodes),
                                          [code](const FieldCode& field) { return field.code == code; });
    // Pieces gathered so far stay behind, but Format does not look at them once own_fields_ is
    // false.
    if (known == std::end(kFieldCodes)) return false;
    piece.field = known->field;
    piece.width = trimmed ? 1 : known->width;
    pieces_.push_back(std::move(piece));
    piece = Piece();
  }
  if (!piece.literal.empty()) pieces_.push_back(std::move(piece));
  return true;
}

CString CTimeStampFormat::Format(DATE when) const {
  const COleDateTime date(when);
  SYSTEMTIME fields{};
  if (!own_fields_ || !date.GetAsSystemTime(fields)) return date.Format(pattern_.c_str());
  std::string text;
  text.reserve(pattern_.size() + 8);
  for (const Piece& piece : pieces_) {
    text += piece.literal;
    if (piece.field != Field::kNone) AppendNumber(text, ValueOf(piece.field, fields), piece.width);
  }
  return CString(text.c_str());
}

}  // namespace kelo::channels
