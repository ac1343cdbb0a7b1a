// CXGraphDataNotation: a small box pinned to one point of a curve, which
// shows the point's number and values ("[12]: 10:15:30 s, 121.3 °C"). The
// box keeps its offset to the point: when the point moves (a zoom, a new
// size) the box moves with it; the user may move the box by hand.
#pragma once

#include <memory>

#include "platform/atl/cstring.h"
#include "views/chart/model/xgraph_object_base.h"

namespace kelo::chart {

class CXGraphAxis;
class CXGraphDataSerie;

class CXGraphDataNotation : public CXGraphObjectBase {
 public:
  static const CRuntimeClass kRuntimeClass;

  CXGraphDataNotation();
  // Pinned to the curve's point; the text is built from the axes' labels
  // and captions.
  CXGraphDataNotation(int curve_index, int point_index, CXGraphDataSerie& curve, const CXGraphAxis& x_axis,
                      const CXGraphAxis& y_axis, CXGraph* graph);

  static std::unique_ptr<CSerializable> Create() { return std::make_unique<CXGraphDataNotation>(); }
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
  // The object base, X, Y, curve and point index, text and anchor.
  bool Serialize(CArchive& ar) override;

  // The text of a point: "[n]: " (n counted from 1), the X label with the
  // X caption, ", ", the Y label with the Y caption.
  static CString BuildText(int point_index, const CString& x_label, const CString& x_caption,
                           const CString& y_label, const CString& y_caption);

  void DrawContent(CDCEx& dc) override;

  double GetX() const { return x_; }
  double GetY() const { return y_; }
  int GetCurveIndex() const { return curve_index_; }
  int GetPointIndex() const { return point_index_; }
  const CString& GetText() const { return text_; }
  CPoint GetAnchor() const { return anchor_; }

 private:
  void SetDefaults();

  double x_ = 0.0;
  double y_ = 0.0;
  int curve_index_ = -1;
  int point_index_ = -1;
  CString text_;
  LOGFONT font_;
  CPoint anchor_;
};

}  // namespace kelo::chart
