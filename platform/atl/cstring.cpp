/*
 * Implements the text class on top of a std::string that holds ANSI bytes. Incoming pointers pass
 * through View or WideView, which turn null into an empty view, and wide input is converted to
 * ANSI before it is stored. Most overloads reduce to one worker: Left and Right to Mid, the Trim
 * family to the two versions that take a character set. Formatting rewrites the format string,
 * switches the calling thread to the C locale, measures the output and then prints it straight
 * into the string.
 */
#include "platform/atl/cstring.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <algorithm>

#include <locale.h>

#include "platform/atl/ansi_text.h"
#include "platform/oleaut/bstr.h"

namespace {

using kelo::atl::detail::AnsiLower;
using kelo::atl::detail::AnsiToUtf16;
using kelo::atl::detail::AnsiUpper;
using kelo::atl::detail::Utf16ToAnsi;

constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

// A negative length means the text runs to its terminator; otherwise exactly that many units are
// taken, embedded zeros included.
std::u16string_view WideView(LPCWSTR text, int length) {
  if (text == nullptr) return {};
  if (length < 0) return std::u16string_view(text);
  return std::u16string_view(text, static_cast<std::size_t>(length));
}

// Building a string_view from a null pointer is undefined, so null is mapped to the empty view
// here.
std::string_view View(LPCSTR text) { return text ? std::string_view(text) : std::string_view(); }

// The "C" numeric locale, made once; uselocale switches only this thread.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

// Rewrites the size prefixes I64 and I32 that code written for the other
// runtime uses (%I64u) into their C forms; all arguments arrive as 64-bit
// values, so I32 is spelled as no prefix at all.
std::string TranslateFormat(std::string_view format) {
  std::string out;
  out.reserve(format.size());
  for (std::size_t i = 0; i < format.size(); ++i) {
    out.push_back(format[i]);
    if (format[i] != '%') continue;
    // A doubled percent is copied whole, so that its second sign is not taken for the start of a
    // conversion.
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out.push_back('%');
      ++i;
      continue;
    }
    // Copy flags, width and precision, then look for the prefix.
    std::size_t j = i + 1;
    while (j < format.size() && std::strchr("-+ #0123456789.*", format[j]) != nullptr) {
      out.push_back(format[j++]);
    }
    // For example %08I64x becomes %08llx, while %I32d becomes %d.
    if (format.substr(j, 3) == "I64") {
      out += "ll";
      j += 3;
    } else if (format.substr(j, 3) == "I32") {
      j += 3;
    }
    // The loop's own increment then lands on j, the conversion letter, which is copied like
    // ordinary text.
    i = j - 1;
  }
  return out;
}

}  // namespace

CString::CString(LPCSTR text) : s_(View(text)) {}

CString::CString(LPCSTR text, int length) {
  if (text != nullptr && length > 0) s_.assign(text, static_cast<std::size_t>(length));
}

CString::CString(char ch, int repeat) : s_(repeat > 0 ? repeat : 0, ch) {}

CString::CString(LPCWSTR text) : s_(Utf16ToAnsi(WideView(text, -1))) {}

CString::CString(LPCWSTR text, int length)
    : s_(length > 0 ? Utf16ToAnsi(WideView(text, length)) : std::string()) {}

CString& CString::operator=(LPCSTR text) {
  s_.assign(View(text));
  return *this;
}

CString& CString::operator=(LPCWSTR text) {
  s_ = Utf16ToAnsi(WideView(text, -1));
  return *this;
}

CString& CString::operator=(char ch) {
  s_.assign(1, ch);
  return *this;
}

// A negative index becomes a huge unsigned value, so at() throws std::out_of_range for it just as
// for one past the end.
char CString::GetAt(int index) const { return s_.at(static_cast<std::size_t>(index)); }

void CString::SetAt(int index, char ch) { s_.at(static_cast<std::size_t>(index)) = ch; }

CString& CString::operator+=(const CString& text) {
  s_ += text.s_;
  return *this;
}

CString& CString::operator+=(LPCSTR text) {
  s_ += View(text);
  return *this;
}

CString& CString::operator+=(char ch) {
  s_.push_back(ch);
  return *this;
}

CString& CString::operator+=(LPCWSTR text) {
  s_ += Utf16ToAnsi(WideView(text, -1));
  return *this;
}

void CString::Append(LPCSTR text, int length) {
  if (text != nullptr && length > 0) s_.append(text, static_cast<std::size_t>(length));
}

int CString::Compare(LPCSTR text) const {
  // Only the sign of the result is defined by the library, hence the reduction to -1, 0 or 1
  // below.
  int r = s_.compare(View(text));  // char_traits<char> compares as unsigned
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(LPCSTR text) const {
  std::string_view other = View(text);
  std::size_t n = std::min(s_.size(), other.size());
  for (std::size_t i = 0; i < n; ++i) {
    // The casts make bytes above 0x7F sort after ASCII even where char is signed.
    auto a = static_cast<unsigned char>(AnsiLower(s_[i]));
    auto b = static_cast<unsigned char>(AnsiLower(other[i]));
    if (a != b) return a < b ? -1 : 1;
  }
  // The common part is equal here, so the shorter text sorts first: "ab" against "ABC" gives -1.
  if (s_.size() == other.size()) return 0;
  return s_.size() < other.size() ? -1 : 1;
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const {
  int length = GetLength();
  first = std::clamp(first, 0, length);
  // Limiting count to what is left after first avoids computing first + count, which could
  // overflow when Mid(first) passes the whole length. Mid(3, 99) of "hello" gives "lo"; a negative
  // first moves to 0 without shortening count.
  count = std::clamp(count, 0, length - first);
  return CString(std::string_view(s_).substr(first, count));
}

CString CString::Left(int count) const { return Mid(0, count); }

CString CString::Right(int count) const {
  int length = GetLength();
  // Clamped before the subtraction, so the start stays inside the text: Right(2) of "hello" is
  // Mid(3, 2).
  count = std::clamp(count, 0, length);
  return Mid(length - count, count);
}

int CString::Find(char ch, int start) const {
  if (start < 0 || start >= GetLength()) return -1;
  auto at = s_.find(ch, static_cast<std::size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Find(LPCSTR sub, int start) const {
  // Unlike the search for a character, a start equal to the length is allowed, so an empty or null
  // sub is found there: searching "abc" from 3 gives 3.
  if (start < 0 || start > GetLength()) return -1;
  auto at = s_.find(View(sub), static_cast<std::size_t>(start));
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::ReverseFind(char ch) const {
  auto at = s_.rfind(ch);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::FindOneOf(LPCSTR chars) const {
  std::string_view set = View(chars);
  if (set.empty()) return -1;
  auto at = s_.find_first_of(set);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int CString::Replace(char from, char to) {
  int count = 0;
  for (char& c : s_) {
    if (c == from) {
      c = to;
      ++count;
    }
  }
  return count;
}

int CString::Replace(LPCSTR from, LPCSTR to) {
  std::string_view old_text = View(from), new_text = View(to);
  // An empty search text would match at every position without moving pos, and the loop would
  // never end.
  if (old_text.empty()) return 0;
  std::string result;
  int count = 0;
  std::size_t pos = 0;
  // The scan reads the unchanged s_ and builds the result apart, so from and to may point into
  // this text, and inserted text is not searched again. Replacing "aa" with "b" in "aaa" matches
  // at 0, resumes at 2 and gives "ba" with a count of 1.
  for (std::size_t at; (at = s_.find(old_text, pos)) != std::string::npos; pos = at + old_text.size()) {
    result.append(s_, pos, at - pos);
    result += new_text;
    ++count;
  }
  if (count == 0) return 0;
  result.append(s_, pos);
  s_ = std::move(result);
  return count;
}

int CString::Remove(char ch) {
  auto old_size = s_.size();
  s_.erase(std::remove(s_.begin(), s_.end(), ch), s_.end());
  return static_cast<int>(old_size - s_.size());
}

int CString::Insert(int index, char ch) { return Insert(index, std::string(1, ch).c_str()); }

int CString::Insert(int index, LPCSTR text) {
  // Positions outside the text move to the nearest end, so Insert(99, "x") on "ab" appends and
  // returns 3.
  index = std::clamp(index, 0, GetLength());
  s_.insert(static_cast<std::size_t>(index), View(text));
  return GetLength();
}

int CString::Delete(int index, int count) {
  int length = GetLength();
  // The count is not reduced when a negative index moves to 0: Delete(-2, 3) removes the first
  // three characters.
  if (index < 0) index = 0;
  if (index < length && count > 0) {
    count = std::min(count, length - index);
    s_.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
  }
  return GetLength();
}

CString& CString::MakeUpper() {
  for (char& c : s_) c = AnsiUpper(c);
  return *this;
}

CString& CString::MakeLower() {
  for (char& c : s_) c = AnsiLower(c);
  return *this;
}

CString& CString::MakeReverse() {
  std::reverse(s_.begin(), s_.end());
  return *this;
}

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(char ch) { return TrimRight(ch).TrimLeft(ch); }
CString& CString::Trim(LPCSTR chars) { return TrimRight(chars).TrimLeft(chars); }
CString& CString::TrimLeft() { return TrimLeft(std::string(kWhiteSpace).c_str()); }
CString& CString::TrimLeft(char ch) { return TrimLeft(std::string(1, ch).c_str()); }
CString& CString::TrimRight() { return TrimRight(std::string(kWhiteSpace).c_str()); }
CString& CString::TrimRight(char ch) { return TrimRight(std::string(1, ch).c_str()); }

CString& CString::TrimLeft(LPCSTR chars) {
  std::string_view set = View(chars);
  if (set.empty()) return *this;
  // If every character is in the set, the search yields npos, and the cap at the size erases the
  // whole text.
  s_.erase(0, std::min(s_.find_first_not_of(set), s_.size()));
  return *this;
}

CString& CString::TrimRight(LPCSTR chars) {
  std::string_view set = View(chars);
  if (set.empty()) return *this;
  auto last = s_.find_last_not_of(set);
  // When nothing outside the set is found, the text is cut to 0; otherwise it ends just after the
  // last character kept.
  s_.erase(last == std::string::npos ? 0 : last + 1);
  return *this;
}

void CString::FormatAppendC(LPCSTR format, ...) {
  if (format == nullptr) return;
  std::string fmt = TranslateFormat(format);
  // uselocale returns the thread's former locale, which must be put back before returning, or
  // later formatting on this thread would stay in the C locale.
  locale_t previous = uselocale(CLocale());
  va_list args;
  va_start(args, format);
  va_list again;
  // The measuring pass consumes args, so the printing pass needs its own copy.
  va_copy(again, args);
  int needed = std::vsnprintf(nullptr, 0, fmt.c_str(), args);
  va_end(args);
  // A negative result is a formatting error and zero means no output; either way the text stays as
  // it was.
  if (needed > 0) {
    std::size_t old_size = s_.size();
    s_.resize(old_size + static_cast<std::size_t>(needed));
    // The extra byte is for the terminator, which lands on the string's own terminating zero just
    // past the resized text.
    std::vsnprintf(s_.data() + old_size, static_cast<std::size_t>(needed) + 1, fmt.c_str(), again);
  }
  va_end(again);
  uselocale(previous);
}

LPSTR CString::GetBuffer(int minLength) {
  // The added room is filled with zeros, so if the caller writes nothing, ReleaseBuffer(-1) finds
  // the old end again. The pointer holds only until the string next changes its storage.
  if (minLength > GetLength()) s_.resize(static_cast<std::size_t>(minLength));
  return s_.data();
}

LPSTR CString::GetBufferSetLength(int length) {
  s_.resize(static_cast<std::size_t>(std::max(length, 0)));
  return s_.data();
}

void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) {
    newLength = static_cast<int>(std::strlen(s_.c_str()));
  }
  // The length can only shrink here: a value above the room handed out is cut to that room.
  s_.resize(std::min(static_cast<std::size_t>(newLength), s_.size()));
}

std::u16string CString::ToUtf16() const { return AnsiToUtf16(s_); }

BSTR CString::AllocSysString() const {
  std::u16string wide = ToUtf16();
  // Passing the length explicitly keeps embedded zeros, which a copy up to the terminator would
  // lose.
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

CString operator+(const CString& a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(const CString& a, LPCSTR b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(LPCSTR a, const CString& b) {
  // A null left operand counts as the empty text, so the result is then just b.
  CString r(a);
  r += b;
  return r;
}

CString operator+(const CString& a, char b) {
  CString r(a);
  r += b;
  return r;
}

CString operator+(char a, const CString& b) {
  CString r(a);
  r += b;
  return r;
}
