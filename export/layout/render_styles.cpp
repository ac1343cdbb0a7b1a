#include "export/layout/render_styles.h"

namespace kelo::layout {
namespace {

LONG WidthOf(const CRenderStyleBorder* border) { return border ? border->GetWidth() : 0; }

CRenderRectangle Inset(const CRenderRectangle& rectangle, LONG left, LONG top, LONG right, LONG bottom) {
  return CRenderRectangle(rectangle.GetLeft() + left, rectangle.GetTop() + top, rectangle.GetRight() - right,
                          rectangle.GetBottom() - bottom);
}

CRenderRectangle InsetByEdges(const CRenderRectangle& rectangle, const CRenderStyleEdges* edges) {
  if (edges == nullptr) return rectangle;
  return Inset(rectangle, edges->GetLeft(), edges->GetTop(), edges->GetRight(), edges->GetBottom());
}

}  // namespace

LONG InnerBorderWidth(CRenderStyles* styles) {
  CRenderStyleBorders* borders = BordersOf(styles);
  return borders ? WidthOf(borders->GetInner(false)) : 0;
}

LONG HorizontalInsets(CRenderStyles* styles) {
  if (styles == nullptr) return 0;
  LONG insets = 0;
  if (const CRenderStyleMargin* margin = styles->GetMargin()) insets += margin->GetHorizontal();
  if (CRenderStyleBorders* borders = styles->GetBorders()) {
    insets += WidthOf(borders->GetLeft(false)) + WidthOf(borders->GetRight(false));
  }
  if (const CRenderStylePadding* padding = styles->GetPadding()) insets += padding->GetHorizontal();
  return insets;
}

LONG VerticalInsets(CRenderStyles* styles) {
  if (styles == nullptr) return 0;
  LONG insets = 0;
  if (const CRenderStyleMargin* margin = styles->GetMargin()) insets += margin->GetVertical();
  if (CRenderStyleBorders* borders = styles->GetBorders()) {
    insets += WidthOf(borders->GetTop(false)) + WidthOf(borders->GetBottom(false));
  }
  if (const CRenderStylePadding* padding = styles->GetPadding()) insets += padding->GetVertical();
  return insets;
}

CRenderRectangle WithoutMargin(const CRenderRectangle& rectangle, CRenderStyles* styles) {
  return InsetByEdges(rectangle, styles ? styles->GetMargin() : nullptr);
}

CRenderRectangle WithoutBorders(const CRenderRectangle& rectangle, CRenderStyles* styles) {
  CRenderStyleBorders* borders = BordersOf(styles);
  if (borders == nullptr) return rectangle;
  return Inset(rectangle, WidthOf(borders->GetLeft(false)), WidthOf(borders->GetTop(false)),
               WidthOf(borders->GetRight(false)), WidthOf(borders->GetBottom(false)));
}

CRenderRectangle WithoutPadding(const CRenderRectangle& rectangle, CRenderStyles* styles) {
  return InsetByEdges(rectangle, styles ? styles->GetPadding() : nullptr);
}

}  // namespace kelo::layout
