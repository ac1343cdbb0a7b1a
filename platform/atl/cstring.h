// CString: a text of the process ANSI code page, one byte per character.
//
// Indexes and lengths are ints, as callers written for the original string
// class expect; out-of-range arguments are clamped rather than rejected
// (Mid(-1) is Mid(0), Left(99) of a short text is the whole text).
// Conversions to and from UTF-16 use the process ANSI code page; case
// changes and case-blind comparison use that page's case table.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/atl/export.h"
#include "platform/base/wintypes.h"
#include "platform/com/module_resources.h"
#include "platform/oleaut/oleaut_types.h"

class KELO_ATL_API CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(LPCSTR text);  // null is the empty text
  CString(LPCSTR text, int length);
  explicit CString(char ch, int repeat = 1);
  CString(LPCWSTR text);  // converted with the ANSI code page; null is empty
  CString(LPCWSTR text, int length);
  explicit CString(std::string_view text) : s_(text) {}

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(LPCSTR text);
  CString& operator=(LPCWSTR text);
  CString& operator=(char ch);

  // Access.
  int GetLength() const { return static_cast<int>(s_.size()); }
  bool IsEmpty() const { return s_.empty(); }
  void Empty() { s_.clear(); }
  LPCSTR GetString() const { return s_.c_str(); }
  operator LPCSTR() const { return s_.c_str(); }
  const std::string& str() const { return s_; }
  char GetAt(int index) const;  // index must lie inside the text
  void SetAt(int index, char ch);
  char operator[](int index) const { return GetAt(index); }

  // Concatenation.
  CString& operator+=(const CString& text);
  CString& operator+=(LPCSTR text);
  CString& operator+=(char ch);
  CString& operator+=(LPCWSTR text);
  void Append(LPCSTR text, int length);
  void AppendChar(char ch) { s_.push_back(ch); }

  // Comparison: byte order (unsigned), <0, 0 or >0.
  int Compare(LPCSTR text) const;
  // Case-blind comparison: both texts are lowered with the code page's table.
  int CompareNoCase(LPCSTR text) const;

  // Extraction.
  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;

  // Searching: the index of the match or -1.
  int Find(char ch, int start = 0) const;
  int Find(LPCSTR sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(LPCSTR chars) const;

  // Editing. Replace and Remove answer the count of replaced or removed
  // characters; Insert and Delete answer the new length.
  int Replace(char from, char to);
  int Replace(LPCSTR from, LPCSTR to);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, LPCSTR text);
  int Delete(int index, int count = 1);
  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();

  // Trimming: white space is space, tab, line feed, vertical tab, form feed
  // and carriage return.
  CString& Trim();
  CString& Trim(char ch);
  CString& Trim(LPCSTR chars);
  CString& TrimLeft();
  CString& TrimLeft(char ch);
  CString& TrimLeft(LPCSTR chars);
  CString& TrimRight();
  CString& TrimRight(char ch);
  CString& TrimRight(LPCSTR chars);

  // printf-style formatting in the "C" numeric locale, whatever locale the
  // process has set. CString arguments may be passed for %s; wide texts may
  // not (convert them first). The size prefixes I64 and I32 are understood.
  template <class... Args>
  void Format(LPCSTR format, Args... args);
  template <class... Args>
  void AppendFormat(LPCSTR format, Args... args);

  // Direct writing: GetBuffer gives room for at least minLength characters
  // plus a terminator, keeping the text; ReleaseBuffer sets the length
  // (-1: up to the first zero byte). Between the two, GetLength counts the
  // room handed out.
  LPSTR GetBuffer(int minLength);
  LPSTR GetBuffer() { return GetBuffer(0); }
  LPSTR GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  void Preallocate(int length) { s_.reserve(length > 0 ? length : 0); }

  // The text of string `id` of the calling module's string table; false
  // (and the text unchanged) when the table has no such entry. Inline and
  // hidden, so that it is compiled into, and reads the table of, the module
  // that calls it.
  [[gnu::visibility("hidden")]] bool LoadString(UINT id) {
    auto text = kelo::com::LoadModuleString(kelo::com::CurrentModule(), id);
    if (!text) return false;
    *this = CString(text->c_str(), static_cast<int>(text->size()));
    return true;
  }

  // A new BSTR with the text in UTF-16 (ANSI code page); the caller frees it.
  BSTR AllocSysString() const;
  std::u16string ToUtf16() const;

  // Not for callers: the C-variadic back end of Format. It carries no
  // printf attribute: its format is always one forwarded at run time, and
  // the arguments arrive widened, so there is nothing it could check.
  void FormatAppendC(LPCSTR format, ...);

 private:
  std::string s_;
};

namespace kelo::atl::detail {

// Arguments reach vsnprintf widened to 64 bits: code written for a 32-bit
// LONG prints it with %ld, which reads a full 64-bit slot here.
inline LPCSTR FormatArg(const CString& s) { return s.GetString(); }
template <class T>
auto FormatArg(T value) {
  static_assert(std::is_trivially_copyable_v<T>, "pass texts as LPCSTR or CString");
  static_assert(!std::is_same_v<std::decay_t<T>, const char16_t*> &&
                    !std::is_same_v<std::decay_t<T>, char16_t*>,
                "wide texts must be converted to CString before formatting");
  if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) {
    return static_cast<long long>(value);
  } else if constexpr (std::is_integral_v<T>) {
    return static_cast<unsigned long long>(value);
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<long long>(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return static_cast<double>(value);
  } else {
    return value;
  }
}

}  // namespace kelo::atl::detail

template <class... Args>
void CString::Format(LPCSTR format, Args... args) {
  // Arguments may point into this text, so format into a fresh one.
  CString result;
  result.FormatAppendC(format, kelo::atl::detail::FormatArg(args)...);
  *this = std::move(result);
}

template <class... Args>
void CString::AppendFormat(LPCSTR format, Args... args) {
  CString tail;
  tail.FormatAppendC(format, kelo::atl::detail::FormatArg(args)...);
  *this += tail;
}

KELO_ATL_API CString operator+(const CString& a, const CString& b);
KELO_ATL_API CString operator+(const CString& a, LPCSTR b);
KELO_ATL_API CString operator+(LPCSTR a, const CString& b);
KELO_ATL_API CString operator+(const CString& a, char b);
KELO_ATL_API CString operator+(char a, const CString& b);

inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
inline bool operator==(const CString& a, LPCSTR b) { return a.Compare(b) == 0; }
inline bool operator==(LPCSTR a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, LPCSTR b) { return !(a == b); }
inline bool operator!=(LPCSTR a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, LPCSTR b) { return a.Compare(b) < 0; }
inline bool operator<(LPCSTR a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, LPCSTR b) { return a.Compare(b) > 0; }
inline bool operator>(LPCSTR a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, LPCSTR b) { return a.Compare(b) <= 0; }
inline bool operator<=(LPCSTR a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, LPCSTR b) { return a.Compare(b) >= 0; }
inline bool operator>=(LPCSTR a, const CString& b) { return b.Compare(a) <= 0; }

template <>
struct std::hash<CString> {
  std::size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};
