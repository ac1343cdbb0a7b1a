#include "export/layout/render_content_bitmap.h"

#include <cstdint>

#include "export/layout/render_styles.h"
#include "export/layout/render_target.h"

namespace kelo::layout {
namespace {

// The size a content-size style asks for in one direction, or nothing when
// the extent follows from the other direction or the pixels.
struct Extent {
  double value = 0.0;
  ULONG unit = kUnitNone;
};

Extent WidthOf(CRenderStyles* styles) {
  const CRenderStyleSize* size = styles ? styles->GetContentSize() : nullptr;
  return size ? Extent{size->GetWidth(), size->GetWidthUnit()} : Extent{};
}

Extent HeightOf(CRenderStyles* styles) {
  const CRenderStyleSize* size = styles ? styles->GetContentSize() : nullptr;
  return size ? Extent{size->GetHeight(), size->GetHeightUnit()} : Extent{};
}

LONG Scaled(LONG extent, LONG numerator, LONG denominator) {
  return static_cast<LONG>(static_cast<std::int64_t>(extent) * numerator / denominator);
}

}  // namespace

LONG CRenderContentBitmap::GetWidth(CRenderTarget* target, CRenderStyles* styles) {
  const LONG pixels = header_.biWidth;
  const Extent width = WidthOf(styles);
  switch (width.unit) {
    case kUnitNone:
      if (HeightOf(styles).unit != kUnitNone && header_.biHeight != 0) {
        return Scaled(GetHeight(target, styles), pixels, header_.biHeight);
      }
      return pixels;
    case kUnitFixed:
      return TruncateToUnits(width.value);
    case kUnitPercent:
      return TruncateToUnits(width.value * pixels / 100.0);
    case kUnitLetters:
      return target ? TruncateToUnits(target->GetTextWidth("X", styles) * width.value) : 0;
    default:
      return pixels;
  }
}

LONG CRenderContentBitmap::GetHeight(CRenderTarget* target, CRenderStyles* styles) {
  const LONG pixels = header_.biHeight;
  const Extent height = HeightOf(styles);
  switch (height.unit) {
    case kUnitNone:
      if (WidthOf(styles).unit != kUnitNone && header_.biWidth != 0) {
        return Scaled(GetWidth(target, styles), pixels, header_.biWidth);
      }
      return pixels;
    case kUnitFixed:
      return TruncateToUnits(height.value);
    case kUnitPercent:
      return TruncateToUnits(height.value * pixels / 100.0);
    case kUnitLetters:
      return target ? TruncateToUnits(target->GetTextHeight("X", styles) * height.value) : 0;
    default:
      return pixels;
  }
}

bool CRenderContentBitmap::Draw(CRenderTarget* target, const CRenderRectangle& rectangle, CRenderStyles* styles) {
  return target != nullptr && target->DrawBitmap(&header_, bits_, rectangle, styles);
}

}  // namespace kelo::layout
