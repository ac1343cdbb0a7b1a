// What a file handler hands on: the transport puts the bytes into its trace
// file and its parser cache, and shows problems in the device message.
#pragma once

#include <cstddef>
#include <string>

#include "platform/base/wintypes.h"

namespace kelo::commfile {

class CFileHandlerHost {
 public:
  virtual ~CFileHandlerHost() = default;
  // Traced and queued for the parser as data. False when the parser's
  // queue cannot take it before the transport stops: the file is then not
  // counted as read.
  virtual bool DeliverData(const BYTE* bytes, size_t n) = 0;
  // Queued for the parser: end the running cycle.
  virtual bool RequestEndOfFile() = 0;
  // A file that is kept because it could not be read whole.
  virtual void ReportFileProblem(const std::string& path, const std::string& why) = 0;
};

}  // namespace kelo::commfile
