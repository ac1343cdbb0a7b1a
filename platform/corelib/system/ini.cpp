/*
 * Turns typed values into text and back for one ini file. CIni itself keeps nothing but the path:
 * file work goes through a CProfileFile built inside the operation, so no value is remembered in
 * the object between calls. Typed writers format their value and end in Write; typed readers start
 * from Value or, for numbers, booleans and characters, from ShortValue, and then parse. With no
 * path, writers answer false and value readers give their default. Read-and-change operations,
 * copies and moves are sequences of separate file operations, not one step.
 */
#include "platform/corelib/system/ini.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <vector>

#include "platform/corelib/system/profile_file.h"

namespace kelo::corelib {

namespace {

// Read with this default, a key that is absent answers the default itself.
constexpr char kMissingKey[] = "{63788286-AE30-4D6B-95DF-3B451C1C79F9}";
// Readers of numbers cut the text here, so the formatters must stay within it; a 32-bit value
// needs at most 32 characters even in base 2.
constexpr size_t kShortValueLength = 63;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'z') return c - 'a' + 10;
  if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
  // Larger than every base in use, so one comparison with the base rejects both foreign characters
  // and digits too high for it, such as '8' in base 8.
  return 99;
}

// Unsigned conversion as the C library's strtoul does it on a 32-bit
// unsigned long: blanks, a sign, "0x" for base 16, digits up to the first
// other character; an overflow gives all bits set; a minus sign negates.
std::uint32_t ParseUnsigned32(const std::string& text, int base) {
  // Any other base, 0 included, is read as decimal; there is no detection of the base from a
  // prefix.
  if (base != 2 && base != 8 && base != 16) base = 10;
  size_t i = 0;
  while (i < text.size() && (IsBlank(text[i]) || text[i] == '\v' || text[i] == '\f')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // The prefix is skipped only if a hexadecimal digit follows. "0x1F" gives 31, while "0xZ" is
  // read as the single digit 0 and stops at the 'x'.
  if (base == 16 && i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
      DigitValue(i + 2 < text.size() ? text[i + 2] : '\0') < 16)
    i += 2;
  std::uint64_t value = 0;
  bool overflow = false;
  for (; i < text.size() && DigitValue(text[i]) < base; ++i) {
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(DigitValue(text[i]));
    // Clamping on every round keeps the next product far inside 64 bits, however many digits
    // follow, while the flag remembers that the true value was larger.
    if (value > 0xFFFFFFFFull) overflow = true, value = 0xFFFFFFFFull;
  }
  // Tested before the sign, so an overflowing "-5000000000" also gives all bits set and is not
  // negated.
  if (overflow) return 0xFFFFFFFFu;
  auto result = static_cast<std::uint32_t>(value);
  // Negation wraps modulo 2^32: "-1" becomes 0xFFFFFFFF, which GetInt turns back into -1.
  return negative ? static_cast<std::uint32_t>(0u - result) : result;
}

// The sign matters in base 10 only. In the other bases a negative int is written as its 32-bit
// pattern, so -1 in base 16 is "FFFFFFFF", and ParseUnsigned32 with the same base restores it.
std::string FormatUnsigned(std::uint32_t value, int base, bool asSigned) {
  char text[72];
  switch (base) {
    case 2: CIni::ToBinaryDigits(value, text, 64); break;
    case 8: std::snprintf(text, sizeof text, "%o", value); break;
    case 16: std::snprintf(text, sizeof text, "%X", value); break;
    default:
      if (asSigned)
        std::snprintf(text, sizeof text, "%d", static_cast<std::int32_t>(value));
      else
        std::snprintf(text, sizeof text, "%u", value);
  }
  return text;
}

// A precision of 0 or less means 6 decimals. With 6 decimals 1e60 would take 68 characters, so it
// is written as "1e+60". A precision too large for the array makes to_chars report an error and
// takes the same way out.
std::string FormatDouble(double value, int precision) {
  char text[400];
  auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                         precision > 0 ? precision : 6);
  size_t length = static_cast<size_t>(r.ptr - text);
  // Only the first 63 characters of a number are ever read back: a value whose
  // fixed form is longer is written in its shortest exact form instead.
  if (r.ec != std::errc() || length > kShortValueLength) {
    r = std::to_chars(text, text + sizeof text, value);
    length = static_cast<size_t>(r.ptr - text);
  }
  return std::string(text, length);
}

// from_chars accepts neither leading blanks nor a plus sign, so both are skipped by hand. Text
// after the number is ignored; text that is no number, or one out of range, gives 0.0 and not the
// caller's default.
double ParseDouble(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  if (i < text.size() && text[i] == '+') ++i;
  double value = 0;
  auto r = std::from_chars(text.data() + i, text.data() + text.size(), value);
  return r.ec == std::errc() ? value : 0.0;
}

// Two digits for each byte, high half first, in memory order; GetHexBlock relies on this layout.
std::string ToHex(const void* bytes, DWORD count) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  auto* p = static_cast<const unsigned char*>(bytes);
  for (DWORD i = 0; i < count; ++i) {
    text += kDigits[p[i] >> 4];
    text += kDigits[p[i] & 15];
  }
  return text;
}

// Packs texts as a double-zero-terminated list, each cut so that the list
// with all its terminators fits; answers the length without the final zero.
DWORD PackList(const std::vector<std::string>& items, LPSTR buffer, DWORD size) {
  if (buffer == nullptr || size == 0) return 0;
  DWORD pos = 0;
  for (const std::string& item : items) {
    // An item needs room for its own zero and the list's final one. With size 10, "abcdef" and
    // "xyz" give "abcdef", then a room of 1 and so "x": pos is 9 and the final zero lands on the
    // last byte.
    if (pos + 2 >= size) break;
    size_t room = size - pos - 2;
    size_t n = std::min(item.size(), room);
    std::memcpy(buffer + pos, item.data(), n);
    pos += static_cast<DWORD>(n);
    buffer[pos++] = '\0';
  }
  buffer[pos] = '\0';
  return pos;
}

// One more than PackList answers when everything fits, because the final zero is counted here:
// "ab" and "c" need 3 + 2 + 1 = 6, and PackList then answers 5.
DWORD NeededSize(const std::vector<std::string>& items) {
  DWORD size = 1;
  for (const std::string& item : items) size += static_cast<DWORD>(item.size()) + 1;
  return size;
}

void Fill(CStringArray& array, const std::vector<std::string>& items) {
  array.RemoveAll();
  for (const std::string& item : items) array.Add(CString(item.c_str()));
}

std::vector<std::string> SplitItems(const std::string& text, std::string delimiter, bool trim) {
  // An empty delimiter would be found at every position without moving start on, so the loop would
  // never end.
  if (delimiter.empty()) delimiter = ",";
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    size_t at = text.find(delimiter, start);
    std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
    if (trim) piece = CProfileFile::Trim(piece);
    // Empty pieces are dropped, after trimming if that is asked for: "a,,b" gives two items. An
    // empty item would also read as the end of a double-zero-terminated list.
    if (!piece.empty()) items.push_back(piece);
    if (at == std::string::npos) break;
    start = at + delimiter.size();
  }
  return items;
}

// The items of a list value: an empty delimiter keeps the text whole.
std::vector<std::string> ListItems(const std::string& text, LPCSTR delimiter, bool trim) {
  // The text is taken as it stands here, so trim has no effect.
  if (delimiter != nullptr && *delimiter == '\0') return {text};
  return SplitItems(text, delimiter ? delimiter : ",", trim);
}

}  // namespace

CIni::CIni(LPCSTR pathName) { SetPathName(pathName); }

CIni::~CIni() = default;

// Null and an empty path both leave the object without a file; the path is not checked against the
// file system here.
void CIni::SetPathName(LPCSTR pathName) {
  if (pathName == nullptr)
    path_ = std::string();
  else
    path_ = std::string(pathName);
}

CString CIni::GetPathName() const { return CString(path_ ? path_->c_str() : ""); }

// Cuts the path to size - 1 characters, always ends it with a zero and answers the length copied.
DWORD CIni::GetPathName(LPSTR buffer, DWORD size) const {
  if (buffer == nullptr || size == 0) return 0;
  std::string path = path_.value_or(std::string());
  size_t n = std::min<size_t>(path.size(), size - 1);
  std::memcpy(buffer, path.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

// The common way to read a value. The default is answered for an absent key, but a key that is
// present with an empty text answers that empty text.
std::string CIni::Value(LPCSTR section, LPCSTR key, LPCSTR defaultText) const {
  std::string fallback = defaultText ? defaultText : "";
  if (section == nullptr || key == nullptr || !path_ || path_->empty()) return fallback;
  return CProfileFile(*path_).GetValue(section, key).value_or(fallback);
}

// An absent key and an empty one both come out empty here, which is why the typed readers give
// their default in either case.
std::string CIni::ShortValue(LPCSTR section, LPCSTR key) const {
  return Value(section, key, "").substr(0, kShortValueLength);
}

bool CIni::Write(LPCSTR section, LPCSTR key, const std::string& text) const {
  if (section == nullptr || key == nullptr || !path_ || path_->empty()) return false;
  return CProfileFile(*path_).SetValue(section, key, text);
}

bool CIni::WriteString(LPCSTR section, LPCSTR key, LPCSTR text) const {
  // A null text stores an empty value; it does not delete the key.
  return Write(section, key, text ? text : "");
}

bool CIni::AppendToString(LPCSTR section, LPCSTR key, LPCSTR text) const {
  if (text == nullptr) return false;
  // An absent key counts as empty, so the first append creates it.
  return Write(section, key, Value(section, key, "") + text);
}

bool CIni::WriteInt(LPCSTR section, LPCSTR key, int value, int base) const {
  return Write(section, key, FormatUnsigned(static_cast<std::uint32_t>(value), base, true));
}

bool CIni::WriteUInt(LPCSTR section, LPCSTR key, UINT value, int base) const {
  return Write(section, key, FormatUnsigned(value, base, false));
}

bool CIni::WriteBool(LPCSTR section, LPCSTR key, bool value) const {
  return Write(section, key, value ? "1" : "0");
}

bool CIni::WriteDouble(LPCSTR section, LPCSTR key, double value, int precision) const {
  return Write(section, key, FormatDouble(value, precision));
}

bool CIni::WriteChar(LPCSTR section, LPCSTR key, char value) const {
  return Write(section, key, std::string(1, value));
}

bool CIni::WriteHexBlock(LPCSTR section, LPCSTR key, const void* bytes, DWORD count) const {
  if (bytes == nullptr) return false;
  return Write(section, key, ToHex(bytes, count));
}

bool CIni::AppendToHexBlock(LPCSTR section, LPCSTR key, const void* bytes, DWORD count) const {
  if (bytes == nullptr) return false;
  // The new digits are joined to the old text without decoding it. The old text must hold an even
  // number of digits, or the new bytes would be read half a byte out of step.
  return Write(section, key, Value(section, key, "") + ToHex(bytes, count));
}

// Stores the struct's bytes as they lie in memory, so the text depends on the size and byte order
// of LONG; GetIntPair reads it back the same way.
bool CIni::WriteIntPair(LPCSTR section, LPCSTR key, IniIntPair value) const {
  return WriteHexBlock(section, key, &value, sizeof value);
}

bool CIni::WriteIntQuad(LPCSTR section, LPCSTR key, IniIntQuad value) const {
  return WriteHexBlock(section, key, &value, sizeof value);
}

bool CIni::WriteList(LPCSTR section, LPCSTR key, const CStringArray* items, int count,
                     LPCSTR delimiter) const {
  if (items == nullptr) return false;
  std::string separator = delimiter && *delimiter ? delimiter : ",";
  int total = static_cast<int>(items->GetSize());
  // A count beyond the array is cut to its size; a count of 0 writes an empty value.
  if (count >= 0 && count < total) total = count;
  std::string text;
  for (int i = 0; i < total; ++i) {
    // Items are joined without quoting. An item that contains the separator comes back as several,
    // and an empty one is lost when the list is split again.
    if (i > 0) text += separator;
    text += static_cast<LPCSTR>(items->GetAt(i));
  }
  return Write(section, key, text);
}

bool CIni::AddToInt(LPCSTR section, LPCSTR key, int increment, int base) const {
  // Adding as unsigned makes an overflow wrap instead of being undefined: 2147483647 plus 1 is
  // stored as -2147483648. The base serves for both reading and writing, so "7F" plus 1 in base 16
  // becomes "80".
  auto sum = static_cast<std::uint32_t>(GetInt(section, key, 0, base)) + static_cast<std::uint32_t>(increment);
  return WriteInt(section, key, static_cast<int>(sum), base);
}

bool CIni::AddToUInt(LPCSTR section, LPCSTR key, UINT increment, int base) const {
  return WriteUInt(section, key, GetUInt(section, key, 0, base) + increment, base);
}

bool CIni::AddToDouble(LPCSTR section, LPCSTR key, double increment, int precision) const {
  // The sum is stored at the given precision, so rounding takes place on each call and can add up
  // over many small increments.
  return WriteDouble(section, key, GetDouble(section, key, 0.0) + increment, precision);
}

bool CIni::ToggleBool(LPCSTR section, LPCSTR key) const {
  // An absent or empty value counts as false and becomes "1"; a value such as "yes" becomes "0".
  return WriteBool(section, key, !GetBool(section, key, false));
}

CString CIni::GetString(LPCSTR section, LPCSTR key, LPCSTR defaultText) const {
  return CString(Value(section, key, defaultText).c_str());
}

DWORD CIni::GetString(LPCSTR section, LPCSTR key, LPSTR buffer, DWORD size, LPCSTR defaultText) const {
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = '\0';
  std::string value = Value(section, key, defaultText);
  // A longer value is cut to leave room for the zero, so an answer of size - 1 may mean that the
  // text was cut.
  size_t n = std::min<size_t>(value.size(), size - 1);
  std::memcpy(buffer, value.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}

int CIni::GetInt(LPCSTR section, LPCSTR key, int defaultValue, int base) const {
  std::string text = ShortValue(section, key);
  // The default stands in for empty text only: a value without leading digits, such as "abc" in
  // base 10, gives 0.
  return text.empty() ? defaultValue : static_cast<int>(ParseUnsigned32(text, base));
}

UINT CIni::GetUInt(LPCSTR section, LPCSTR key, UINT defaultValue, int base) const {
  std::string text = ShortValue(section, key);
  return text.empty() ? defaultValue : ParseUnsigned32(text, base);
}

bool CIni::GetBool(LPCSTR section, LPCSTR key, bool defaultValue) const {
  return TextToBool(ShortValue(section, key).c_str(), defaultValue);
}

double CIni::GetDouble(LPCSTR section, LPCSTR key, double defaultValue) const {
  std::string text = ShortValue(section, key);
  return text.empty() ? defaultValue : ParseDouble(text);
}

char CIni::GetChar(LPCSTR section, LPCSTR key, char defaultValue) const {
  std::string text = ShortValue(section, key);
  return text.empty() ? defaultValue : text[0];
}

// Offset and size count bytes, not digits. "0A1B2C" with offset 1 leaves two bytes, 1B and 2C,
// taken from the digits at 2 to 5. The answer is the number of bytes copied, or 0 if the offset is
// at or past the end.
DWORD CIni::GetHexBlock(LPCSTR section, LPCSTR key, LPVOID buffer, DWORD size, DWORD offset) const {
  std::string text = Value(section, key, "");
  for (char c : text)
    if (DigitValue(c) >= 16) return 0;
  // A last digit without a partner is ignored: "ABC" holds one byte.
  DWORD available = static_cast<DWORD>(text.size() / 2);
  if (offset >= available) return 0;
  available -= offset;
  if (buffer == nullptr) return available;
  DWORD count = std::min(available, size);
  auto* out = static_cast<unsigned char*>(buffer);
  for (DWORD i = 0; i < count; ++i) {
    size_t at = 2 * static_cast<size_t>(offset + i);
    out[i] = static_cast<unsigned char>(DigitValue(text[at]) * 16 + DigitValue(text[at + 1]));
  }
  return count;
}

IniIntPair CIni::GetIntPair(LPCSTR section, LPCSTR key, IniIntPair defaultValue) const {
  IniIntPair value{};
  // The stored length is asked for first, because a block of any other length must give the
  // default and not a partly filled pair.
  if (GetHexBlock(section, key, nullptr, 0) != sizeof value) return defaultValue;
  GetHexBlock(section, key, &value, sizeof value);
  return value;
}

IniIntQuad CIni::GetIntQuad(LPCSTR section, LPCSTR key, IniIntQuad defaultValue) const {
  IniIntQuad value{};
  if (GetHexBlock(section, key, nullptr, 0) != sizeof value) return defaultValue;
  GetHexBlock(section, key, &value, sizeof value);
  return value;
}

DWORD CIni::GetList(LPCSTR section, LPCSTR key, LPSTR buffer, DWORD size, LPCSTR delimiter,
                    bool trim) const {
  if (section == nullptr || key == nullptr) return 0;
  std::string text = Value(section, key, "");
  if (text.empty()) return 0;
  // Must split by the same rules as SplitList, or the size answered would not fit the list that a
  // second call writes.
  if (buffer == nullptr) return NeededSize(ListItems(text, delimiter, trim));
  return SplitList(text.c_str(), buffer, size, delimiter, trim);
}

void CIni::GetList(LPCSTR section, LPCSTR key, CStringArray& items, LPCSTR delimiter, bool trim) const {
  items.RemoveAll();
  if (section == nullptr || key == nullptr) return;
  std::string text = Value(section, key, "");
  if (!text.empty()) Fill(items, ListItems(text, delimiter, trim));
}

DWORD CIni::GetSections(LPSTR buffer, DWORD size) const {
  if (!path_ || path_->empty()) return 0;
  std::vector<std::string> names = CProfileFile(*path_).GetSectionNames();
  return buffer == nullptr ? NeededSize(names) : PackList(names, buffer, size);
}

void CIni::GetSections(CStringArray& names) const {
  names.RemoveAll();
  if (path_ && !path_->empty()) Fill(names, CProfileFile(*path_).GetSectionNames());
}

DWORD CIni::GetSection(LPCSTR section, LPSTR buffer, DWORD size) const {
  if (section == nullptr || !path_ || path_->empty()) return 0;
  std::vector<std::string> lines = CProfileFile(*path_).GetSectionLines(section);
  return buffer == nullptr ? NeededSize(lines) : PackList(lines, buffer, size);
}

void CIni::GetSectionLines(LPCSTR section, CStringArray& lines) const {
  lines.RemoveAll();
  if (section != nullptr && path_ && !path_->empty())
    Fill(lines, CProfileFile(*path_).GetSectionLines(section));
}

// Packs much like PackList but with its own handling of a full buffer: when exactly two bytes are
// left, an empty name is written and counted, where PackList would stop.
DWORD CIni::GetKeys(LPCSTR section, LPSTR buffer, DWORD size) const {
  if (section == nullptr || !path_ || path_->empty()) return 0;
  std::vector<std::string> keys = CProfileFile(*path_).GetKeys(section);
  if (buffer == nullptr) return NeededSize(keys);
  if (size == 0) return 0;
  DWORD pos = 0;
  for (const std::string& name : keys) {
    DWORD left = size - pos;
    if (left < 2) {
      // No room for a name: an empty one ends the list here.
      if (left == 1) buffer[pos] = '\0';
      return pos;
    }
    size_t n = std::min<size_t>(name.size(), left - 2);
    std::memcpy(buffer + pos, name.data(), n);
    pos += static_cast<DWORD>(n);
    buffer[pos++] = '\0';
  }
  // After the loop pos is at most size - 1: each name is cut to left - 2 characters and adds one
  // zero. With size 6, "ab" and "cd" give "ab" and "c", and the final zero goes to index 5.
  buffer[std::min(pos, size - 1)] = '\0';
  return pos;
}

void CIni::GetKeys(LPCSTR section, CStringArray& keys) const {
  keys.RemoveAll();
  if (section != nullptr && path_ && !path_->empty()) Fill(keys, CProfileFile(*path_).GetKeys(section));
}

bool CIni::HasSection(LPCSTR section) const {
  if (section == nullptr || !path_ || path_->empty()) return false;
  return CProfileFile(*path_).HasSection(section);
}

bool CIni::HasKey(LPCSTR section, LPCSTR key) const {
  if (section == nullptr || key == nullptr) return false;
  // Reading with an unlikely default tells an absent key from one that is present but empty, which
  // answers true.
  return Value(section, key, kMissingKey) != kMissingKey;
}

bool CIni::DeleteSection(LPCSTR section) const {
  if (section == nullptr || !path_ || path_->empty()) return false;
  return CProfileFile(*path_).DeleteSection(section);
}

bool CIni::DeleteKey(LPCSTR section, LPCSTR key) const {
  if (section == nullptr || key == nullptr || !path_ || path_->empty()) return false;
  return CProfileFile(*path_).DeleteKey(section, key);
}

bool CIni::CopySection(LPCSTR source, LPCSTR destination, bool failIfExists) const {
  if (source == nullptr || destination == nullptr || !path_ || path_->empty()) return false;
  // Names that differ only in case mean the same section. Letting them through would make
  // MoveSection delete the section it had just written.
  if (CProfileFile::EqualNoCase(source, destination) || !HasSection(source)) return false;
  if (failIfExists && HasSection(destination)) return false;
  CProfileFile file(*path_);
  // The source is read before the destination is touched. An existing destination is replaced as a
  // whole, not merged.
  std::vector<std::string> lines = file.GetSectionLines(source);
  file.DeleteSection(destination);
  return file.WriteSection(destination, lines);
}

bool CIni::MoveSection(LPCSTR source, LPCSTR destination, bool failIfExists) const {
  // The source is deleted only after a successful copy. If the deletion fails the answer is false,
  // although the copy stays.
  return CopySection(source, destination, failIfExists) && DeleteSection(source);
}

bool CIni::CopyKey(LPCSTR sourceSection, LPCSTR sourceKey, LPCSTR destSection, LPCSTR destKey,
                   bool failIfExists) const {
  if (!sourceSection || !sourceKey || !destSection || !destKey) return false;
  // Copying a key onto itself is refused, since MoveKey would go on to delete the only copy.
  if (CProfileFile::EqualNoCase(sourceSection, destSection) && CProfileFile::EqualNoCase(sourceKey, destKey))
    return false;
  // Without this test an absent source would be written to the destination as an empty value.
  if (!HasKey(sourceSection, sourceKey)) return false;
  if (failIfExists && HasKey(destSection, destKey)) return false;
  return Write(destSection, destKey, Value(sourceSection, sourceKey, ""));
}

bool CIni::MoveKey(LPCSTR sourceSection, LPCSTR sourceKey, LPCSTR destSection, LPCSTR destKey,
                   bool failIfExists) const {
  return CopyKey(sourceSection, sourceKey, destSection, destKey, failIfExists) &&
         DeleteKey(sourceSection, sourceKey);
}

DWORD CIni::SplitList(LPCSTR text, LPSTR buffer, DWORD size, LPCSTR delimiter, bool trim) {
  if (text == nullptr || buffer == nullptr || size == 0) return 0;
  // Clears the whole buffer before the text is read, so text must not lie inside buffer. The zeros
  // also end the undivided text below.
  std::memset(buffer, 0, size);
  if (*text == '\0') return 0;
  if (delimiter != nullptr && *delimiter == '\0') {
    size_t n = std::min<size_t>(std::strlen(text), size - 1);
    std::memcpy(buffer, text, n);
    // Counts the characters only, while the split case also counts each item's zero: "abc" gives 3
    // here and 4 when split by ",".
    return static_cast<DWORD>(n);
  }
  return PackList(SplitItems(text, delimiter ? delimiter : ",", trim), buffer, size);
}

bool CIni::ForEachListItem(LPCSTR list, ListItemCallback callback, LPVOID userData) {
  if (list == nullptr || callback == nullptr) return false;
  // Steps over each item and its zero until an empty item, so the list must end with two zeros.
  // False means a null argument or that the callback stopped the walk; an empty list gives true.
  for (LPCSTR item = list; *item != '\0'; item += std::strlen(item) + 1)
    if (!callback(item, userData)) return false;
  return true;
}

bool CIni::TextToBool(LPCSTR text, bool defaultValue) {
  if (text == nullptr || *text == '\0') return defaultValue;
  if (CProfileFile::EqualNoCase(text, "true") || CProfileFile::EqualNoCase(text, "yes")) return true;
  // Text that is neither word counts as a number, so "no" and "on" both read as 0 and give false;
  // the default applies to empty text only.
  return ParseUnsigned32(text, 10) != 0;
}

// Works in place and answers true only if something was removed; the shorter text and its zero fit
// where the old text was.
bool CIni::TrimBlanks(LPSTR text) {
  if (text == nullptr) return false;
  size_t length = std::strlen(text);
  std::string trimmed = CProfileFile::Trim(text);
  if (trimmed.size() == length) return false;
  std::memcpy(text, trimmed.c_str(), trimmed.size() + 1);
  return true;
}

// Takes digits from the low end and then reverses them, without leading zeros. If maxDigits is too
// small the high digits are lost: 6 with two digits gives "10".
void CIni::ToBinaryDigits(ULONGLONG value, LPSTR buffer, int maxDigits) {
  if (buffer == nullptr) return;
  if (maxDigits > 64) maxDigits = 64;
  char digits[64];
  int n = 0;
  // The test comes after the first digit so that the value 0 is written as "0" and not as empty
  // text.
  do {
    digits[n++] = static_cast<char>('0' + (value & 1));
    value >>= 1;
  } while (value != 0 && n < maxDigits);
  for (int i = 0; i < n; ++i) buffer[i] = digits[n - 1 - i];
  buffer[n] = '\0';
}

}  // namespace kelo::corelib
