// CTraceFile: the record of what a transport handed to its parser, as a
// sequence of records (FA DE, 2, tick count, length, bytes). The file is
// opened for every record, so it can be read and moved while it grows; at
// its maximum size it moves to the ".sav" name.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

class CTraceFile {
 public:
  static constexpr ULONG kDefaultMaxSize = 20971520;
  static constexpr size_t kHeadSize = 11;

  void SetFolder(LPCSTR folder) { m_folder = folder ? folder : ""; }
  void SetName(LPCSTR name) { m_name = name ? name : ""; }
  void SetMaxSize(ULONG bytes) { m_maxSize = bytes; }
  const CString& GetFolder() const { return m_folder; }
  CString GetPath() const;

  // Never fails the caller: a record that cannot be written is lost alone.
  void Write(int kind, const void* bytes, ULONG length);
  void WriteText(int kind, const CString& text) { Write(kind, text.GetString(), text.GetLength()); }
  void WriteString(int kind, LPCSTR text);

 private:
  CString m_folder;
  CString m_name;
  ULONG m_maxSize = kDefaultMaxSize;
};
