// CPdfFileHeader: the first two lines of the file, "%PDF-1.4" (PDF/A-1 is
// based on PDF 1.4, and the writer uses nothing later) and a comment of
// bytes above 127 that marks the file as binary.
#pragma once

#include "export/pdf_writer/pdf_spout.h"

namespace kelo::pdf {

// The version of PDF the documents declare.
inline constexpr USHORT kPdfMajorVersion = 1;
inline constexpr USHORT kPdfMinorVersion = 4;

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
