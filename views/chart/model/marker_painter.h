// CMarkerPainter: the eight marker symbols that curves, the legend, the
// axes' curve boxes and the measurement draw: 0 filled square, 1 filled
// circle, 2 cross, 3 diamond, 4..7 triangles pointing left, up, right and
// down. Each fills the square (x, y, x + size, y + size) with a 1-pixel
// black outline; the cross is its two diagonals in a 2-pixel pen of the
// colour.
#pragma once

#include "views/chart/model/dc_ex.h"

namespace kelo::chart {

class CMarkerPainter {
 public:
  static constexpr int kSymbolCount = 8;

  // On a low-colour device the fill is black. An unknown symbol draws the
  // square.
  static void Draw(CDCEx& dc, int symbol, LONG x, LONG y, LONG size, COLORREF colour);
  // A box filled with the colour and the curve's number centred in it,
  // white on dark colours (max(red, green, blue / 2) below 129) and black
  // on light ones; black with white on a low-colour device.
  static void DrawNumberBox(CDCEx& dc, const CRect& box, int number, COLORREF colour);
};

}  // namespace kelo::chart
