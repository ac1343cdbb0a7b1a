// CMeasuringCanvas: a canvas that draws nothing and measures text as
// another canvas does. An invisible axis lays itself out through one, so
// its layout values are those it would have if it were shown.
#pragma once

#include "views/chart/model/canvas.h"

namespace kelo::chart {

class CMeasuringCanvas : public CCanvas {
 public:
  // The other canvas must outlive this one.
  explicit CMeasuringCanvas(CCanvas& measure_like) : other_(measure_like) {}

  CSize GetResolution() const override { return other_.GetResolution(); }
  int GetColourBits() const override { return other_.GetColourBits(); }
  bool IsPrinting() const override { return other_.IsPrinting(); }

  void DrawLine(CPoint, CPoint) override {}
  void DrawPolyline(const CPoint*, std::size_t) override {}
  void DrawPolygon(const CPoint*, std::size_t) override {}
  void DrawRectangle(const CRect&) override {}
  void DrawEllipse(const CRect&) override {}
  void DrawRoundRect(const CRect&, CSize) override {}
  void FillSolidRect(const CRect&, COLORREF) override {}
  void DrawTextLine(CPoint, const char*, std::size_t) override {}
  CSize MeasureText(const char* text, std::size_t length) override;
  CTextMetrics GetTextMetrics() override;

 private:
  CCanvas& other_;
};

}  // namespace kelo::chart
