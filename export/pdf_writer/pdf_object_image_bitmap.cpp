/*
 * Turns bitmap pixels into rows of 8-bit RGB samples. Copy reads the header fields, checks the
 * stated image size against what width and height need, and brings 24-bit pixels to four bytes
 * each; Adopt then checks the exact size and makes the object. Write relies on that size, as it
 * walks the rows without further bounds checks.
 */
#include "export/pdf_writer/pdf_object_image_bitmap.h"

#include <cstring>

namespace kelo::pdf {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

// Reads through memcpy because the header pointer need not be aligned for T.
template <class T>
T Field(const BYTE* header, size_t offset) {
  T value;
  std::memcpy(&value, header + offset, sizeof value);
  return value;
}

// 4 * width * height, or 0 for a bitmap without rows or columns.
ULONGLONG PixelBytes(LONG width, LONG height) {
  // A negative height, which marks a top-down bitmap, is refused here too, so the rows Write sees
  // are bottom-up.
  if (width <= 0 || height <= 0) return 0;
  return 4ULL * static_cast<ULONGLONG>(width) * static_cast<ULONGLONG>(height);
}

}  // namespace

CManagedObjectPtr<CPdfObjectImageBitmap> CPdfObjectImageBitmap::Copy(const void* header, const void* pixels) {
  if (header == nullptr || pixels == nullptr) return nullptr;
  const auto* fields = static_cast<const BYTE*>(header);
  const auto width = Field<LONG>(fields, 4);
  const auto height = Field<LONG>(fields, 8);
  const auto bits_per_pixel = Field<WORD>(fields, 14);
  const auto size_image = Field<DWORD>(fields, 20);
  const ULONGLONG needed = PixelBytes(width, height);
  if (needed == 0) return nullptr;
  const auto* from = static_cast<const BYTE*>(pixels);
  if (bits_per_pixel == 32) {
    if (size_image < needed) return nullptr;
    return Adopt(width, height, std::vector<BYTE>(from, from + needed));
  }
  if (bits_per_pixel != 24) return nullptr;
  // Rows are padded to a multiple of four bytes: a width of 5 needs 15, and (15 + 3) / 4 * 4 gives
  // 16.
  const ULONGLONG stride = (3ULL * static_cast<ULONGLONG>(width) + 3) / 4 * 4;
  if (size_image < stride * static_cast<ULONGLONG>(height)) return nullptr;
  std::vector<BYTE> wide(needed, 0);
  for (LONG row = 0; row < height; ++row) {
    const BYTE* source = from + static_cast<size_t>(row) * stride;
    BYTE* target = wide.data() + static_cast<size_t>(row) * 4 * static_cast<size_t>(width);
    // Copies blue, green and red; the fourth byte keeps the 0 that wide was filled with.
    for (LONG x = 0; x < width; ++x, source += 3, target += 4) std::memcpy(target, source, 3);
  }
  return Adopt(width, height, std::move(wide));
}

CManagedObjectPtr<CPdfObjectImageBitmap> CPdfObjectImageBitmap::Adopt(LONG width, LONG height,
                                                                      std::vector<BYTE> pixels) {
  const ULONGLONG needed = PixelBytes(width, height);
  if (needed == 0 || pixels.size() != needed) return nullptr;
  return MakeManaged<CPdfObjectImageBitmap>(kelo::PassKey<CPdfObjectImageBitmap>(), width, height, std::move(pixels));
}

bool CPdfObjectImageBitmap::Write(CPdfDocument* document, CPdfSpout* spout, ULONG flags) {
  if (spout == nullptr || pixels_.empty()) return false;
  const size_t stride = 4 * static_cast<size_t>(width_);
  std::vector<BYTE> row(3 * static_cast<size_t>(width_));
  for (LONG r = 0; r < height_; ++r) {
    // Bitmap rows are stored bottom-up.
    const BYTE* source = pixels_.data() + static_cast<size_t>(height_ - 1 - r) * stride;
    for (LONG x = 0; x < width_; ++x, source += 4) {
      // Swaps the stored blue, green, red into red, green, blue and leaves out the fourth byte.
      row[3 * x] = source[2];
      row[3 * x + 1] = source[1];
      row[3 * x + 2] = source[0];
    }
    if (!spout->Write(row.data(), row.size())) return false;
  }
  return true;
}

}  // namespace kelo::pdf
