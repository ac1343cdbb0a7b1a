/*
 * Fills font descriptions from a few values; fields not set here keep the zeros of LOGFONT's
 * initialisers, which matters because fonts are compared byte by byte.
 */
#include "views/chart/model/quick_font.h"

#include <cstring>

namespace kelo::chart {
namespace {

void SetFace(LOGFONT& font, const char* face) {
  // At most 31 characters are copied, so the name stays null-terminated, and a null face leaves it
  // empty.
  std::memset(font.lfFaceName, 0, sizeof font.lfFaceName);
  if (face) std::strncpy(font.lfFaceName, face, sizeof font.lfFaceName - 1);
}

}  // namespace

CQuickFont::CQuickFont(const char* face, LONG height, LONG weight, bool underline) {
  font_.lfHeight = height;
  font_.lfWeight = weight;
  font_.lfUnderline = underline ? 1 : 0;
  font_.lfCharSet = DEFAULT_CHARSET;
  font_.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font_.lfQuality = ANTIALIASED_QUALITY;
  SetFace(font_, face);
}

LOGFONT CQuickFont::Describe(const char* face, LONG height, LONG weight) {
  LOGFONT font;
  font.lfHeight = height;
  font.lfWeight = weight;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_CHARACTER_PRECIS;
  font.lfQuality = ANTIALIASED_QUALITY;
  SetFace(font, face);
  return font;
}

}  // namespace kelo::chart
