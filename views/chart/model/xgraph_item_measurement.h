// CXGraphItemMeasurement: one finished (or running) interval measurement:
// a start and an end point, each a (curve, point) pair, drawn as a dotted
// path with arrow heads and a read-out of begin, end, duration,
// difference and, between two distinct points, minimum, maximum and mean.
//
// An item knows the graph whose curves its pairs name (not owned); the
// graph keeps the finished items and outlives them.
#pragma once

#include <memory>
#include <vector>

#include "platform/atl/cstring.h"
#include "views/chart/model/dc_ex.h"
#include "views/chart/model/serializable.h"

namespace kelo::chart {

class CXGraph;

class CXGraphItemMeasurement : public CSerializable {
 public:
  static const CRuntimeClass kRuntimeClass;
  static constexpr int kVisible = 1;
  // The read-out's character height (negative: without the cell's leading)
  // keeps between these.
  static constexpr int kLargestFont = -13;
  static constexpr int kSmallestFont = -9;

  struct PointRef {
    int curve = -1;
    int point = -1;
    bool operator==(const PointRef&) const = default;
  };

  CXGraphItemMeasurement() = default;
  explicit CXGraphItemMeasurement(CXGraph* graph) : graph_(graph) {}

  static std::unique_ptr<CSerializable> Create() { return std::make_unique<CXGraphItemMeasurement>(); }
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
  // Flags, two reserved ints, the rectangle, colour, pen style, font
  // height, start and end. The display mode is not stored.
  bool Serialize(CArchive& ar) override;

  // Nothing unless both ends name a point of a curve of the graph.
  void Draw(CDCEx& dc);
  // The read-out's lines, in order, without the line breaks.
  std::vector<CString> ReadOutLines();

  CXGraph* GetGraph() const { return graph_; }
  void SetGraph(CXGraph* graph) { graph_ = graph; }
  bool IsVisible() const { return (flags_ & kVisible) != 0; }
  const PointRef& GetStart() const { return start_; }
  void SetStart(PointRef start) { start_ = start; }
  const PointRef& GetEnd() const { return end_; }
  void SetEnd(PointRef end) { end_ = end; }
  COLORREF GetColour() const { return colour_; }
  void SetColour(COLORREF colour) { colour_ = colour; }
  int GetPenStyle() const { return pen_style_; }
  int GetDisplayMode() const { return display_mode_; }
  void SetDisplayMode(int mode) { display_mode_ = mode; }
  int GetFontHeight() const { return font_height_; }
  // One step larger (towards kLargestFont) or smaller.
  void GrowFont();
  void ShrinkFont();

 private:
  // The values and pixels of both ends; false when an end names nothing.
  struct Ends {
    double x0, y0, x1, y1;
    CPoint start, end;
  };
  bool ResolveEnds(Ends* ends);
  void DrawArrowHeads(CDCEx& dc, const Ends& ends) const;
  void DrawReadOut(CDCEx& dc, const Ends& ends);
  void DrawAlongPath(CDCEx& dc, const Ends& ends);

  CXGraph* graph_ = nullptr;
  LONG flags_ = kVisible;
  LONG reserved_[2] = {0, 0};
  CRect rect_;
  PointRef start_;
  PointRef end_;
  COLORREF colour_ = 0x0000FF;  // red
  int pen_style_ = PS_DOT;
  int display_mode_ = 0;
  int font_height_ = -11;
};

}  // namespace kelo::chart
