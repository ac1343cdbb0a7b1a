// CPdfObjectImageBitmap: the pixels of a device-independent bitmap written
// as 8-bit DeviceRGB samples, first row at the top.
//
// Accepted bitmaps are uncompressed, 32 bits per pixel and bottom-up: rows
// of 4 * width bytes blue, green, red, unused, the bottom row first. The
// header is the 40-byte BITMAPINFOHEADER and one colour entry (44 bytes),
// of which biWidth (offset 4), biHeight (offset 8) and biSizeImage (offset
// 20) are read. The image owns a copy of its pixels.
#pragma once

#include "platform/base/pass_key.h"

#include <vector>

#include "export/pdf_writer/pdf_object_image.h"

namespace kelo::pdf {

inline constexpr size_t kBitmapHeaderSize = 44;

class CPdfObjectImageBitmap : public CPdfObjectImage {
 public:
  // Copies the pixels of a bitmap of 32 or 24 bits a pixel (24-bit rows
  // padded to four bytes), the latter widened to 32. Null when the bitmap
  // is refused: no pixels, no rows or columns, another pixel size, or a
  // biSizeImage smaller than its width and height need, which would be
  // read past.
  static kelo::corelib::CManagedObjectPtr<CPdfObjectImageBitmap> Copy(const void* header, const void* pixels);
  // Takes over pixels of exactly 4 * width * height bytes; null otherwise.
  static kelo::corelib::CManagedObjectPtr<CPdfObjectImageBitmap> Adopt(LONG width, LONG height, std::vector<BYTE> pixels);

  LONG GetWidth() const override { return width_; }
  LONG GetHeight() const override { return height_; }
  LONG GetBitsPerComponent() const override { return 8; }
  std::string GetColorSpace() const override { return "DeviceRGB"; }

  bool Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) override;

 // Only Copy and Adopt make one: they check the pixels first.
  CPdfObjectImageBitmap(kelo::PassKey<CPdfObjectImageBitmap>, LONG width, LONG height, std::vector<BYTE> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

 private:

  const LONG width_;
  const LONG height_;
  const std::vector<BYTE> pixels_;
};

}  // namespace kelo::pdf
