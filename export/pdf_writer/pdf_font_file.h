// CPdfFontFile: the data of a font file, held in memory for the life of
// the font (it is read once, when the font is loaded). As a PDF object it
// writes the font program to embed; the reader classes say which.
#pragma once

#include <vector>

#include "export/pdf_writer/pdf_object.h"

namespace kelo::pdf {

class CPdfFontFile : public CPdfObject {
 public:
  const std::vector<BYTE>& GetFontData() const { return data_; }

 protected:
  void SetFontData(std::vector<BYTE> data) { data_ = std::move(data); }

 private:
  std::vector<BYTE> data_;
};

}  // namespace kelo::pdf
