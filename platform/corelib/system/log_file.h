// Appending to log files and removing old ones. Callers compose the lines
// and choose the file and the folder.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::corelib {

class CLogFile {
 public:
  virtual ~CLogFile() = default;

  // Carriage return and line feed.
  static const char kLineEnd[];

  // Creates the file's folders and the file when missing and appends the
  // text, then the line end when asked. False when the file cannot be
  // opened or a write fails; nothing is written for an empty path.
  static bool Append(LPCSTR path, LPCSTR text, bool addLineEnd);

  // Deletes the files of the folder with the extension whose creation lies
  // 30 whole days or more before the process's clock; errors are ignored.
  static void DeleteOldFiles(LPCSTR folder, LPCSTR extension);
};

}  // namespace kelo::corelib
