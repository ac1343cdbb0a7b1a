// CTraceFile: the record of what a transport handed to its parser, as a
// sequence of records (FA DE, 2, tick count, length, bytes). The file is
// opened for every record, so it can be read and moved while it grows; at
// its maximum size it moves to the ".sav" name. The folder and the name
// are ANSI texts, turned into the file system's path for every record.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::transports {

class CTraceFile {
 public:
  static constexpr ULONG kDefaultMaxSize = 20971520;
  static constexpr size_t kHeadSize = 11;

  void SetFolder(LPCSTR folder) { folder_ = folder ? folder : ""; }
  void SetName(LPCSTR name) { name_ = name ? name : ""; }
  void SetMaxSize(ULONG bytes) { max_size_ = bytes; }
  const CString& GetFolder() const { return folder_; }
  CString GetPath() const;

  // Never fails the caller: a record that cannot be written is lost alone.
  void Write(int kind, const void* bytes, ULONG length);
  void WriteText(int kind, const CString& text) { Write(kind, text.GetString(), text.GetLength()); }
  void WriteString(int kind, LPCSTR text);

 private:
  CString folder_;
  CString name_;
  ULONG max_size_ = kDefaultMaxSize;
};

}  // namespace kelo::transports
