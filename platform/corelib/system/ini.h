// Typed access to one ini file: texts, numbers in several bases, booleans,
// doubles, characters, hexadecimal byte blocks and delimited lists, and
// operations on whole sections and keys. Numbers are written and read in the
// "C" locale whatever the user interface's locale is.
#pragma once

#include <optional>
#include <string>

#include "platform/atl/cstring.h"
#include "platform/atl/coll.h"
#include "platform/base/wintypes.h"

namespace kelo::corelib {

struct IniIntPair {
  LONG first;
  LONG second;
};

struct IniIntQuad {
  LONG values[4];
};

class CIni {
 public:
  using ListItemCallback = bool (*)(LPCSTR item, LPVOID userData);

  explicit CIni(LPCSTR pathName = nullptr);
  virtual ~CIni();

  void SetPathName(LPCSTR pathName);
  CString GetPathName() const;
  DWORD GetPathName(LPSTR buffer, DWORD size) const;

  // Writers answer false for a null section or key.
  bool WriteString(LPCSTR section, LPCSTR key, LPCSTR text) const;
  bool AppendToString(LPCSTR section, LPCSTR key, LPCSTR text) const;
  bool WriteInt(LPCSTR section, LPCSTR key, int value, int base = 10) const;
  bool WriteUInt(LPCSTR section, LPCSTR key, UINT value, int base = 10) const;
  bool WriteBool(LPCSTR section, LPCSTR key, bool value) const;
  bool WriteDouble(LPCSTR section, LPCSTR key, double value, int precision = -1) const;
  bool WriteChar(LPCSTR section, LPCSTR key, char value) const;
  bool WriteHexBlock(LPCSTR section, LPCSTR key, const void* bytes, DWORD count) const;
  bool AppendToHexBlock(LPCSTR section, LPCSTR key, const void* bytes, DWORD count) const;
  bool WriteIntPair(LPCSTR section, LPCSTR key, IniIntPair value) const;
  bool WriteIntQuad(LPCSTR section, LPCSTR key, IniIntQuad value) const;
  // count < 0: every item; an empty or null delimiter is ",".
  bool WriteList(LPCSTR section, LPCSTR key, const CStringArray* items, int count = -1,
                 LPCSTR delimiter = nullptr) const;
  bool AddToInt(LPCSTR section, LPCSTR key, int increment, int base = 10) const;
  bool AddToUInt(LPCSTR section, LPCSTR key, UINT increment, int base = 10) const;
  bool AddToDouble(LPCSTR section, LPCSTR key, double increment, int precision = -1) const;
  bool ToggleBool(LPCSTR section, LPCSTR key) const;

  CString GetString(LPCSTR section, LPCSTR key, LPCSTR defaultText = nullptr) const;
  DWORD GetString(LPCSTR section, LPCSTR key, LPSTR buffer, DWORD size,
                  LPCSTR defaultText = nullptr) const;
  int GetInt(LPCSTR section, LPCSTR key, int defaultValue = 0, int base = 10) const;
  UINT GetUInt(LPCSTR section, LPCSTR key, UINT defaultValue = 0, int base = 10) const;
  bool GetBool(LPCSTR section, LPCSTR key, bool defaultValue = false) const;
  double GetDouble(LPCSTR section, LPCSTR key, double defaultValue = 0.0) const;
  char GetChar(LPCSTR section, LPCSTR key, char defaultValue = '\0') const;
  // Without a buffer, the number of bytes from the offset on.
  DWORD GetHexBlock(LPCSTR section, LPCSTR key, LPVOID buffer, DWORD size, DWORD offset = 0) const;
  IniIntPair GetIntPair(LPCSTR section, LPCSTR key, IniIntPair defaultValue) const;
  IniIntQuad GetIntQuad(LPCSTR section, LPCSTR key, IniIntQuad defaultValue) const;
  // Double-zero-terminated items; without a buffer, the size the list needs.
  DWORD GetList(LPCSTR section, LPCSTR key, LPSTR buffer, DWORD size, LPCSTR delimiter = nullptr,
                bool trim = true) const;
  void GetList(LPCSTR section, LPCSTR key, CStringArray& items, LPCSTR delimiter = nullptr,
               bool trim = true) const;

  DWORD GetSections(LPSTR buffer, DWORD size) const;
  void GetSections(CStringArray& names) const;
  DWORD GetSection(LPCSTR section, LPSTR buffer, DWORD size) const;
  void GetSectionLines(LPCSTR section, CStringArray& lines) const;
  DWORD GetKeys(LPCSTR section, LPSTR buffer, DWORD size) const;
  void GetKeys(LPCSTR section, CStringArray& keys) const;
  bool HasSection(LPCSTR section) const;
  bool HasKey(LPCSTR section, LPCSTR key) const;
  bool DeleteSection(LPCSTR section) const;
  bool DeleteKey(LPCSTR section, LPCSTR key) const;
  bool CopySection(LPCSTR source, LPCSTR destination, bool failIfExists) const;
  bool MoveSection(LPCSTR source, LPCSTR destination, bool failIfExists) const;
  bool CopyKey(LPCSTR sourceSection, LPCSTR sourceKey, LPCSTR destSection, LPCSTR destKey,
               bool failIfExists) const;
  bool MoveKey(LPCSTR sourceSection, LPCSTR sourceKey, LPCSTR destSection, LPCSTR destKey,
               bool failIfExists) const;

  static DWORD SplitList(LPCSTR text, LPSTR buffer, DWORD size, LPCSTR delimiter, bool trim);
  static bool ForEachListItem(LPCSTR list, ListItemCallback callback, LPVOID userData);
  static bool TextToBool(LPCSTR text, bool defaultValue);
  static bool TrimBlanks(LPSTR text);
  // `buffer` holds maxDigits + 1 characters; maxDigits is at most 64.
  static void ToBinaryDigits(ULONGLONG value, LPSTR buffer, int maxDigits = 64);

 private:
  std::string Value(LPCSTR section, LPCSTR key, LPCSTR defaultText) const;
  // The first 63 characters, as numbers, booleans and characters are judged.
  std::string ShortValue(LPCSTR section, LPCSTR key) const;
  bool Write(LPCSTR section, LPCSTR key, const std::string& text) const;

  std::optional<std::string> path_;
};

}  // namespace kelo::corelib
