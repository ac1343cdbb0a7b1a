// The images of the record list's heading: three 10 x 10 images side by
// side, 0 a triangle pointing down (the ascending column), 1 empty (not
// sorted), 2 a triangle pointing up (descending); black is transparent.
#pragma once

#include <wx/imaglist.h>

#include <memory>

namespace kelo::views::file_list {

inline constexpr int kHeaderImageSize = 10;
inline constexpr int kHeaderImageCount = 3;

// A new list of the three images.
std::unique_ptr<wxImageList> MakeHeaderImages();

}  // namespace kelo::views::file_list
