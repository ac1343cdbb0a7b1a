// CPdfFileHeader: the first two lines of the file, "%PDF-1.5" and a comment
// of bytes above 127 that marks the file as binary.
#pragma once

#include "export/pdf_writer/pdf_spout.h"

namespace kelo::pdf {

class CPdfFileHeader {
 public:
  CPdfFileHeader(USHORT major, USHORT minor) : major_(major), minor_(minor) {}
  virtual ~CPdfFileHeader() = default;

  virtual bool Write(CPdfSpout* spout);

 private:
  const USHORT major_;
  const USHORT minor_;
};

// CPdfFileTail: "%%EOF", the last five bytes of the file, without a line
// end after them.
class CPdfFileTail {
 public:
  virtual ~CPdfFileTail() = default;

  virtual bool Write(CPdfSpout* spout);
};

}  // namespace kelo::pdf
