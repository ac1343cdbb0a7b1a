/*
 * Maps a face name and style to one of four font variants, asks fontconfig for files that suit a
 * variant, and reads such a file into memory. The variant number links the first two steps: its
 * upper half means fixed pitch and odd numbers mean bold. The functions share no state, and
 * failures come back as an empty result, not as an exception from a file check.
 */
#include "export/pdf_writer/font_discovery.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace kelo::pdf {
namespace {

// Looked at in turn until one loads.
constexpr int kMaxCandidates = 8;

// A configuration of its own per lookup: the library's shared default one
// is never freed.
struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
  void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};

// Face names match without regard to case; both families' names are
// ASCII. Asked for every text drawn, so no conversion of the name.
bool IsFace(std::string_view face, std::string_view family) {
  // Folds ASCII letters only, so the result does not depend on the locale.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return face.size() == family.size() &&
         std::equal(face.begin(), face.end(), family.begin(), [&](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace

std::optional<int> FontVariantOf(std::string_view face, ULONG flags) {
  const int bold = flags == 1 ? 1 : 0;
  // Bold adds one to the family's first number: "courier" with flags 1 gives 2 + 1 = 3, while
  // flags 3 count as regular and give 2.
  if (IsFace(face, "Helvetica")) return 0 + bold;
  if (IsFace(face, "Courier")) return 2 + bold;
  return std::nullopt;
}

std::vector<std::string> FindFontFiles(int variant) {
  std::vector<std::string> files;
  if (variant < 0 || variant >= kFontVariantCount) return files;
  const bool fixed = variant >= 2;
  const bool bold = variant % 2 == 1;
  std::unique_ptr<FcConfig, ConfigDeleter> config(FcInitLoadConfigAndFonts());
  std::unique_ptr<FcPattern, PatternDeleter> pattern(FcPatternCreate());
  if (!config || !pattern) return files;
  FcPatternAddString(pattern.get(), FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(fixed ? "Liberation Mono" : "Liberation Sans"));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddInteger(pattern.get(), FC_SPACING, fixed ? FC_MONO : FC_PROPORTIONAL);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Fontconfig expects both substitutions, the configured rules and then the defaults, before a
  // pattern is sorted against the fonts.
  if (!FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern)) return files;
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcFontSet, FontSetDeleter> fonts(FcFontSort(config.get(), pattern.get(), FcFalse, nullptr, &result));
  if (!fonts) return files;
  // The limit counts accepted files, so skipped fonts do not use it up.
  for (int i = 0; i < fonts->nfont && static_cast<int>(files.size()) < kMaxCandidates; ++i) {
    FcChar8* file = nullptr;
    FcChar8* format = nullptr;
    int index = 0;
    // Both strings belong to the font's pattern, so the path is copied into the result before the
    // set is freed.
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch ||
        FcPatternGetString(fonts->fonts[i], FC_FONTFORMAT, 0, &format) != FcResultMatch) {
      continue;
    }
    // A pattern without an index leaves it at 0; fonts with any other index are skipped because
    // only a path is handed on.
    FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index);
    if (index == 0 && std::string_view(reinterpret_cast<const char*>(format)) == "TrueType") {
      files.emplace_back(reinterpret_cast<const char*>(file));
    }
  }
  return files;
}

std::vector<BYTE> ReadFontFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The size is checked before it decides the allocation below.
  if (error || size == 0 || size > kMaxFontFileSize) return {};
  std::ifstream file(path, std::ios::binary);
  std::vector<BYTE> bytes(static_cast<size_t>(size));
  // A file that shrank since its size was taken fails here, so a partial font is never returned.
  if (!file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) return {};
  return bytes;
}

}  // namespace kelo::pdf
