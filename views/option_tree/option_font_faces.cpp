/*
 * Turns a Windows face name into a desktop face that is installed, using a small preference table
 * and a callback that tells what is installed. TreeFace puts its two Windows faces through
 * DesktopFace in turn.
 */
#include "views/option_tree/option_font_faces.h"

#include <array>
#include <initializer_list>
#include <strings.h>

namespace kelo::views::option_tree {
namespace {

struct FaceRow {
  const char* windows_face;
  std::array<const char*, 3> desktop_faces;  // in order of preference, null ends
};

// Tahoma is a narrow humanist face, MS Sans Serif a plain grotesque.
constexpr std::array<FaceRow, 2> kFaceTable = {{
    {"Tahoma", {"Tahoma", "DejaVu Sans", nullptr}},
    {"MS Sans Serif", {"MS Sans Serif", "Liberation Sans", "Noto Sans"}},
}};

}  // namespace

std::string DesktopFace(const std::string& windows_face, const FaceInstalled& installed) {
  for (const FaceRow& row : kFaceTable) {
    // Windows face names match without regard to case.
    if (strcasecmp(row.windows_face, windows_face.c_str()) != 0) continue;
    // A null slot is skipped, as a row may have fewer than three faces.
    for (const char* face : row.desktop_faces)
      if (face && installed(face)) return face;
  }
  return {};
}

std::string TreeFace(bool western, const std::string& desktop_face, const FaceInstalled& installed) {
  if (!western) return desktop_face;
  for (const char* windows_face : {"Tahoma", "MS Sans Serif"}) {
    std::string face = DesktopFace(windows_face, installed);
    if (!face.empty()) return face;
  }
  return desktop_face;
}

}  // namespace kelo::views::option_tree
