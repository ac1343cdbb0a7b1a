// CPdfObjectImage: the pixel source of an image XObject; its write produces
// the samples (through the filter of the enclosing stream).
#pragma once

#include <string>

#include "export/pdf_writer/pdf_object.h"

namespace kelo::pdf {

class CPdfObjectImage : public CPdfObject {
 public:
  virtual LONG GetWidth() const = 0;
  virtual LONG GetHeight() const = 0;
  virtual LONG GetBitsPerComponent() const = 0;
  virtual std::string GetColorSpace() const = 0;
};

}  // namespace kelo::pdf
