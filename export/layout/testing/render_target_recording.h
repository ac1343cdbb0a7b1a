// CRenderTargetRecording: a headless render target for tests. It draws
// nothing; it writes each drawing call as one line of text into a draw list,
// so that a laid-out page can be compared with an expected list and two
// layouts with each other, byte for byte.
//
// Fixed font metrics, so that every size is exact and no font file is
// needed. For a font style of size s:
//   every character advances s / 2 (a text is length * s / 2 wide, cut),
//   the ascent is s and the descent s / 4 (cut),
//   a line is ascent + descent high, and its baseline lies descent above
//   the bottom of the rectangle it is drawn in, so descenders stay inside.
// Without a font style a text measures 0 by 0.
//
// The lines of the draw list:
//   page N
//   line X1,Y1 X2,Y2 width W color RRGGBB
//   fill L,T,R,B color RRGGBB
//   text L,T,R,B baseline Y font KEY "TEXT"
//   object #N L,T,R,B aspect A index I
//   bitmap WxH L,T,R,B
// Colours are written as the red, green and blue bytes in hexadecimal.
// Objects are numbered in the order they were first drawn, never by address.
#pragma once

#include <string>
#include <vector>

#include "export/layout/render_target.h"

namespace kelo::layout::testing {

class CRenderTargetRecording : public CRenderTarget {
 public:
  explicit CRenderTargetRecording(bool monochrome = false) : monochrome_(monochrome) {}

  static LONG Ascent(LONG size) { return size; }
  static LONG Descent(LONG size) { return size / 4; }
  static LONG LineHeight(LONG size) { return Ascent(size) + Descent(size); }
  static LONG TextWidth(LONG length, LONG size) { return length * size / 2; }

  bool DrawLine(const CRenderPoint& from, const CRenderPoint& to, CRenderStyleBorder* line) override;
  bool DrawText(LPCSTR text, const CRenderRectangle& rectangle, CRenderStyles* styles) override;
  bool DrawObject(IUnknown* object, const CRenderRectangle& rectangle, CRenderStyles* styles) override;
  bool DrawBitmap(const BitmapInfo* header, const void* bits, const CRenderRectangle& rectangle,
                  CRenderStyles* styles) override;
  bool FillBackground(const CRenderRectangle& rectangle, CRenderStyles* styles) override;
  LONG GetTextWidth(LPCSTR text, CRenderStyles* styles) override;
  LONG GetTextHeight(LPCSTR text, CRenderStyles* styles) override;
  LONG GetFontHeight(LPCSTR text, CRenderStyles* styles) override;
  bool IsMonochrome() override { return monochrome_; }

  // Writes "page N" into the draw list.
  void BeginPage(ULONG page);
  void Clear() { entries_.clear(); }
  const std::vector<std::string>& GetEntries() const { return entries_; }
  // The draw list, one line each, every line ending in a line feed.
  std::string GetText() const;
  // How often a text was measured (width or height).
  int GetMeasureCount() const { return measure_count_; }

 private:
  int ObjectNumber(IUnknown* object);

  const bool monochrome_;
  std::vector<std::string> entries_;
  std::vector<IUnknown*> objects_;  // in the order first drawn; only compared, never used
  int measure_count_ = 0;
};

}  // namespace kelo::layout::testing
