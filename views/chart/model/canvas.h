// CCanvas: the device the chart draws on — a window's off-screen bitmap, a
// bitmap for a document page, a printer page, or a recording in tests.
//
// Coordinates are whole device units, y downwards. The canvas keeps the
// drawing state (pen, brush, font, colours, background mode, raster
// operation and clip) that CDCEx and the selectors set; a back end draws
// each primitive with the state current at the call. Every primitive is a
// vector operation (lines, polylines, polygons, rectangles, ellipses, text
// lines), so a back end may write them to a page description as well as
// rasterise them.
//
// Raster operations other than copying (R2_NOTXORPEN, R2_XORPEN) combine
// the drawn colour with the pixels underneath; a back end without pixels
// to combine with draws the nearest it can and says so in its header.
//
// Texts are ANSI texts of the process code page. A canvas belongs to one
// thread.
#pragma once

#include <cstddef>
#include <vector>

#include "views/chart/model/gdi_types.h"

namespace kelo::chart {

struct CPen {
  int style = PS_SOLID;
  int width = 1;  // device units; 0 draws one unit wide
  COLORREF colour = kBlack;

  bool operator==(const CPen&) const = default;
};

struct CBrush {
  enum Kind { kNull, kSolid, kHatched };
  Kind kind = kSolid;
  COLORREF colour = kWhite;
  int hatch = HS_HORIZONTAL;  // for kHatched

  bool operator==(const CBrush&) const = default;
};

struct CTextMetrics {
  LONG height = 0;  // ascent + descent: the height of one line
  LONG ascent = 0;
  LONG descent = 0;
};

class CCanvas {
 public:
  virtual ~CCanvas() = default;

  // What the device is. The resolution is in dots per inch; the colour
  // depth is planes times bits per pixel.
  virtual CSize GetResolution() const = 0;
  virtual int GetColourBits() const = 0;
  // A printer page: nothing of it is shown on a screen.
  virtual bool IsPrinting() const { return false; }

  // Drawing state.
  const CPen& GetPen() const { return state_.pen; }
  void SetPen(const CPen& pen) { state_.pen = pen; }
  const CBrush& GetBrush() const { return state_.brush; }
  void SetBrush(const CBrush& brush) { state_.brush = brush; }
  const LOGFONT& GetFont() const { return state_.font; }
  void SetFont(const LOGFONT& font);
  COLORREF GetTextColour() const { return state_.text_colour; }
  void SetTextColour(COLORREF colour) { state_.text_colour = colour; }
  // The colour behind opaque text and between the lines of a hatch.
  COLORREF GetBackColour() const { return state_.back_colour; }
  void SetBackColour(COLORREF colour) { state_.back_colour = colour; }
  int GetBackMode() const { return state_.back_mode; }
  void SetBackMode(int mode) { state_.back_mode = mode; }
  int GetRasterOperation() const { return state_.raster_operation; }
  void SetRasterOperation(int operation) { state_.raster_operation = operation; }

  // The clip is the intersection of every rectangle set since the last
  // save that is still in force; none means the whole device.
  bool HasClip() const { return state_.has_clip; }
  const CRect& GetClip() const { return state_.clip; }
  void IntersectClip(const CRect& rectangle);
  // Saves the whole drawing state; RestoreState puts back the last saved
  // one (and does nothing when none is saved).
  void SaveState();
  void RestoreState();

  // Primitives. Lines and outlines use the pen, fills the brush; a null
  // pen (PS_NULL) draws no outline, a null brush no fill. Rectangles
  // cover left..right-1 and top..bottom-1.
  virtual void DrawLine(CPoint from, CPoint to) = 0;
  virtual void DrawPolyline(const CPoint* points, std::size_t count) = 0;
  virtual void DrawPolygon(const CPoint* points, std::size_t count) = 0;
  // Separate lines with the one pen, each from ends[2k] to ends[2k+1], as
  // DrawLine draws them (a dash pattern starts anew at every line's first
  // end); a back end may draw a whole family of grid lines at once.
  virtual void DrawSegments(const CPoint* ends, std::size_t count);
  virtual void DrawRectangle(const CRect& rectangle) = 0;
  virtual void DrawEllipse(const CRect& rectangle) = 0;
  virtual void DrawRoundRect(const CRect& rectangle, CSize corner) = 0;
  // Fills with the colour, without pen, brush or raster operation.
  virtual void FillSolidRect(const CRect& rectangle, COLORREF colour) = 0;
  // One line of text in the font and text colour, its cell's top-left
  // corner at the point (the text turned about that corner by the font's
  // escapement); the background stays as it is.
  virtual void DrawTextLine(CPoint top_left, const char* text, std::size_t length) = 0;
  // The extent of one line of text in the font, unturned.
  virtual CSize MeasureText(const char* text, std::size_t length) = 0;
  virtual CTextMetrics GetTextMetrics() = 0;

 protected:
  // Called after every change of the clip; the back end applies it.
  virtual void OnClipChanged() {}
  // Called after every change of the font.
  virtual void OnFontChanged() {}

 private:
  struct State {
    CPen pen;
    CBrush brush;
    LOGFONT font;
    COLORREF text_colour = kBlack;
    COLORREF back_colour = kWhite;
    int back_mode = OPAQUE;
    int raster_operation = R2_COPYPEN;
    bool has_clip = false;
    CRect clip;
  };

  State state_;
  std::vector<State> saved_;
};

}  // namespace kelo::chart
