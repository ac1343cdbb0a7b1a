/*
 * Paints a character map into one strip of 30 x 10 pixels, which the image list cuts into its 10 x
 * 10 images. Black serves as both background and mask colour, so an arrow drawn in black would
 * vanish.
 */
#include "views/file_list/control/header_images.h"

#include <wx/bitmap.h>
#include <wx/image.h>

#include <array>

namespace kelo::views::file_list {
namespace {

// The bitmap, row by row: 'x' the arrow's colour, '.' black (transparent).
constexpr std::array<const char*, kHeaderImageSize> kHeaderBitmap = {
    "..............................",
    "..............................",
    "..............................",
    ".xxxxxxx................x.....",
    "..xxxxx................xxx....",
    "...xxx................xxxxx...",
    "....x................xxxxxxx..",
    "..............................",
    "..............................",
    "..............................",
};

}  // namespace

std::unique_ptr<wxImageList> MakeHeaderImages() {
  const int width = kHeaderImageSize * kHeaderImageCount;
  wxImage strip(width, kHeaderImageSize);
  for (int y = 0; y < kHeaderImageSize; ++y)
    for (int x = 0; x < width; ++x) {
      // The map is read without a length check, so each of its rows needs 30 characters. Column 24
      // of the strip is column 4 of image 2.
      const bool arrow = kHeaderBitmap[y][x] == 'x';
      strip.SetRGB(x, y, arrow ? 96 : 0, arrow ? 96 : 0, arrow ? 96 : 0);
    }
  // Has to precede the conversion to wxBitmap, which takes its mask from the image.
  strip.SetMaskColour(0, 0, 0);
  auto images = std::make_unique<wxImageList>(kHeaderImageSize, kHeaderImageSize, true, kHeaderImageCount);
  images->Add(wxBitmap(strip));
  return images;
}

}  // namespace kelo::views::file_list
