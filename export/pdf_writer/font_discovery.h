// Font discovery: the four fonts of the PDF export and their files.
//
// The layout names two faces, "Helvetica" and "Courier" (compared without
// regard to case), regular or bold (font style flags exactly 1); each pair
// is a font variant:
//
//   0  Helvetica         1  Helvetica bold
//   2  Courier           3  Courier bold
//
// A variant's font is a file configured for it, or else the TrueType font
// that fontconfig matches best to the variant's family, weight and spacing:
// Liberation Sans and Liberation Mono, which are metric-compatible with the
// two faces and what the tests pin.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::pdf {

inline constexpr int kFontVariantCount = 4;
// Font files are read whole; anything larger is no font of ours.
inline constexpr size_t kMaxFontFileSize = 64 * 1024 * 1024;

// None for a face of neither family.
std::optional<int> FontVariantOf(std::string_view face, ULONG flags);

// The TrueType font files fontconfig offers for a variant, best first
// (collections are left out); empty when it offers none.
std::vector<std::string> FindFontFiles(int variant);

// A font file's bytes; empty when it is no regular file, is larger than
// kMaxFontFileSize or cannot be read.
std::vector<BYTE> ReadFontFile(const std::string& path);

}  // namespace kelo::pdf
