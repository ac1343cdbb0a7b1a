// CRenderContentBitmap: a device-independent bitmap (the company logo).
// The header is copied; the pixels are not: whoever made the content keeps
// them alive as long as the content (a subclass that reads a picture owns
// them).
//
// Its size follows the content-size style of the box's style set, per
// direction (a missing style counts as value 0, unit 0; results are cut
// toward zero), W and H being the bitmap's pixel size:
//   unit 0   the other extent scaled by W : H when the other unit is set
//            (keeps the proportions), else the pixel extent
//   unit 1   the value
//   unit 8   value percent of the pixel extent
//   unit 32  the value times the extent of "X" in the box's font
//   other    the pixel extent
#pragma once

#include "export/layout/bitmap_info.h"
#include "export/layout/render_content.h"

namespace kelo::layout {

class CRenderContentBitmap : public CRenderContent {
 public:
  CRenderContentBitmap() = default;
  // Copies the header; bits may be null (the target then refuses to draw).
  CRenderContentBitmap(const BitmapInfo& header, const void* bits) : header_(header), bits_(bits) {}

  LONG GetWidth(CRenderTarget* target, CRenderStyles* styles) override;
  LONG GetHeight(CRenderTarget* target, CRenderStyles* styles) override;
  bool Draw(CRenderTarget* target, const CRenderRectangle& rectangle, CRenderStyles* styles) override;

  const BitmapInfo& GetHeader() const { return header_; }

 protected:
  BitmapInfo header_;
  const void* bits_ = nullptr;
};

}  // namespace kelo::layout
