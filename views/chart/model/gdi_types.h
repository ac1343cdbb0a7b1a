// The drawing vocabulary of the chart: colours, points, sizes and
// rectangles in whole device units, the font description that the settings
// archive stores as it lies in memory, and the pen, hatch, text and raster
// codes by the values the stored settings use.
#pragma once

#include <algorithm>
#include <cstring>

#include "platform/base/wintypes.h"

namespace kelo::chart {

// Red in the low byte, then green and blue.
using COLORREF = DWORD;

constexpr COLORREF RGB(BYTE red, BYTE green, BYTE blue) {
  return static_cast<COLORREF>(red) | (static_cast<COLORREF>(green) << 8) | (static_cast<COLORREF>(blue) << 16);
}
constexpr BYTE GetRValue(COLORREF colour) { return static_cast<BYTE>(colour & 0xFF); }
constexpr BYTE GetGValue(COLORREF colour) { return static_cast<BYTE>((colour >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF colour) { return static_cast<BYTE>((colour >> 16) & 0xFF); }

inline constexpr COLORREF kBlack = 0x000000;
inline constexpr COLORREF kWhite = 0xFFFFFF;
// The desktop's window colour (the system colour COLOR_WINDOW), behind
// the chart's legend and labels.
inline constexpr COLORREF kWindowColour = kWhite;
// Stands for "the default colour" wherever a colour is configured.
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

struct CPoint {
  LONG x = 0;
  LONG y = 0;

  void Offset(LONG dx, LONG dy) {
    x += dx;
    y += dy;
  }
  bool operator==(const CPoint&) const = default;
};

struct CSize {
  LONG cx = 0;
  LONG cy = 0;

  bool operator==(const CSize&) const = default;
};

struct CRect {
  LONG left = 0;
  LONG top = 0;
  LONG right = 0;
  LONG bottom = 0;

  LONG Width() const { return right - left; }
  LONG Height() const { return bottom - top; }
  CSize Size() const { return {Width(), Height()}; }
  CPoint TopLeft() const { return {left, top}; }
  CPoint BottomRight() const { return {right, bottom}; }
  CPoint CenterPoint() const { return {(left + right) / 2, (top + bottom) / 2}; }
  // Empty: no area (a width or a height of 0 or less).
  bool IsRectEmpty() const { return right <= left || bottom <= top; }
  bool IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  void SetRectEmpty() { left = top = right = bottom = 0; }
  // The right and bottom edges belong to the next rectangle.
  bool PtInRect(CPoint point) const { return point.x >= left && point.x < right && point.y >= top && point.y < bottom; }
  void NormalizeRect() {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
  }
  void InflateRect(LONG dx, LONG dy) {
    left -= dx;
    top -= dy;
    right += dx;
    bottom += dy;
  }
  void DeflateRect(LONG dx, LONG dy) { InflateRect(-dx, -dy); }
  void OffsetRect(LONG dx, LONG dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
  }
  // The common part, or an empty rectangle when there is none.
  CRect Intersect(const CRect& other) const {
    CRect common{std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
                 std::min(bottom, other.bottom)};
    if (common.IsRectEmpty()) common.SetRectEmpty();
    return common;
  }
  bool operator==(const CRect&) const = default;
};

// A font as the settings archive stores it: the 60 bytes of the Windows
// structure (five 32-bit numbers, eight bytes, 32 characters of face name).
// lfHeight > 0 is the height of the character cell, < 0 that of the
// characters alone; lfEscapement is the angle of the text in tenths of a
// degree, counter-clockwise.
struct LOGFONT {
  LONG lfHeight = 0;
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = 0;
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = 0;
  BYTE lfOutPrecision = 0;
  BYTE lfClipPrecision = 0;
  BYTE lfQuality = 0;
  BYTE lfPitchAndFamily = 0;
  char lfFaceName[32] = {};

  bool operator==(const LOGFONT& other) const { return std::memcmp(this, &other, sizeof(LOGFONT)) == 0; }
};
static_assert(sizeof(LOGFONT) == 60, "the stored font is 60 bytes");

// Font weights, character set, precision and quality codes.
inline constexpr LONG FW_THIN = 100;
inline constexpr LONG FW_LIGHT = 300;
inline constexpr LONG FW_NORMAL = 400;
inline constexpr LONG FW_BOLD = 700;
inline constexpr BYTE DEFAULT_CHARSET = 1;
inline constexpr BYTE OUT_DEFAULT_PRECIS = 0;
inline constexpr BYTE CLIP_CHARACTER_PRECIS = 1;
inline constexpr BYTE CLIP_LH_ANGLES = 16;
inline constexpr BYTE ANTIALIASED_QUALITY = 4;

// Pen styles.
inline constexpr int PS_SOLID = 0;
inline constexpr int PS_DASH = 1;
inline constexpr int PS_DOT = 2;
inline constexpr int PS_DASHDOT = 3;
inline constexpr int PS_DASHDOTDOT = 4;
inline constexpr int PS_NULL = 5;

// Hatch styles; a fill style of 6 means a solid fill.
inline constexpr int HS_HORIZONTAL = 0;
inline constexpr int HS_VERTICAL = 1;
inline constexpr int HS_FDIAGONAL = 2;
inline constexpr int HS_BDIAGONAL = 3;
inline constexpr int HS_CROSS = 4;
inline constexpr int HS_DIAGCROSS = 5;
inline constexpr int kFillSolid = 6;

// Text layout flags of DrawText.
inline constexpr UINT DT_LEFT = 0x0000;
inline constexpr UINT DT_CENTER = 0x0001;
inline constexpr UINT DT_RIGHT = 0x0002;
inline constexpr UINT DT_VCENTER = 0x0004;
inline constexpr UINT DT_BOTTOM = 0x0008;
inline constexpr UINT DT_SINGLELINE = 0x0020;
inline constexpr UINT DT_NOCLIP = 0x0100;
inline constexpr UINT DT_CALCRECT = 0x0400;

// Background modes of text and hatches.
inline constexpr int TRANSPARENT = 1;
inline constexpr int OPAQUE = 2;

// Raster operations of pens and brushes: how a drawn colour meets the one
// underneath.
inline constexpr int R2_XORPEN = 7;
inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_COPYPEN = 13;

// Key codes the chart reacts to.
inline constexpr UINT VK_ESCAPE = 0x1B;
inline constexpr UINT VK_PRIOR = 0x21;
inline constexpr UINT VK_NEXT = 0x22;
inline constexpr UINT VK_HOME = 0x24;
inline constexpr UINT VK_LEFT = 0x25;
inline constexpr UINT VK_UP = 0x26;
inline constexpr UINT VK_RIGHT = 0x27;
inline constexpr UINT VK_DELETE = 0x2E;
inline constexpr UINT VK_ADD = 0x6B;
inline constexpr UINT VK_SUBTRACT = 0x6D;
inline constexpr UINT VK_DOWN = 0x28;
inline constexpr UINT WM_USER = 0x0400;

}  // namespace kelo::chart
