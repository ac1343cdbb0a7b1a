// CXGraphAxis: one x or y axis of the chart. It maps values to pixels and
// back, keeps the data range (the full range) and the shown range with its
// tick step, chooses rounded steps (linear, logarithmic, date/time), draws
// its line, ticks, labels, grid, caption, colour bands, value markers and
// the boxes that tell which curves use it, and keeps a zoom history.
//
// The graph lays its axes out before they draw: it sets each axis's
// position, label side and plot rectangle. Pixel conversions use the
// length the last drawing measured. An axis belongs to its graph (not
// owned) and is copied by value.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/atl/cstring.h"
#include "views/chart/model/xgraph_object_base.h"
#include "views/chart/model/xgraph_point.h"

namespace kelo::chart {

class CXGraphAxis : public CXGraphObjectBase {
 public:
  static const CRuntimeClass kRuntimeClass;

  enum Orientation { kX = 0, kY = 1 };
  // No count of decimals set: the label format applies.
  static constexpr BYTE kNoDecimals = 255;
  // The text field of a colour band holds at most this many characters.
  static constexpr std::size_t kBandTextSize = 260;
  // Label sides of a y axis.
  static constexpr int kLabelsLeft = 0;
  static constexpr int kLabelsRight = 1;
  static constexpr int kLabelsUnplaced = 2;

  struct ColourBand {
    double from = 0.0;
    double to = 0.0;
    COLORREF colour = kBlack;
    COLORREF second_colour = kBlack;
    int style = kFillSolid;  // a hatch style, or kFillSolid
    CString text;
  };

  struct ValueMarker {
    double value = 0.0;
    COLORREF colour = kBlack;
    bool visible = true;
    bool show_value = true;
    int pen_style = PS_SOLID;
    SHORT pen_width = 1;
    LOGFONT font;
    CString text;
    // The user may grab the line and drag it to another value.
    bool movable = true;
  };

  CXGraphAxis() { SetDefaults(); }
  explicit CXGraphAxis(CXGraph* graph) : CXGraphObjectBase(graph) { SetDefaults(); }
  CXGraphAxis(CXGraph* graph, Orientation orientation) : CXGraphObjectBase(graph) {
    SetDefaults();
    orientation_ = orientation;
  }

  void SetDefaults();
  const CRuntimeClass& GetRuntimeClass() const override { return kRuntimeClass; }
  // The axis's fields in the archive's order (no object base).
  bool Serialize(CArchive& ar) override;

  // Ranges. SetRange sets the data range and shows it; SetRangeEx sets only
  // the shown range, with the step given (0: one label's span, or a tenth of
  // the range while no measuring context is known). Both refuse minimum >
  // maximum and change nothing then.
  bool SetRange(double minimum, double maximum);
  bool SetRangeEx(double minimum, double maximum, double step);
  // Automatic scaling on again and the data range shown; the zoom history
  // is dropped.
  void ShowFullRange();

  double ValueFromPixel(LONG pixel) const;
  // Only the coordinate of the axis's orientation is filled.
  CPoint PixelFromValue(const CXGraphPoint& point) const;
  LONG PixelOf(double value) const;
  // The same, unrounded.
  double PixelPosition(double value) const;
  // PixelPosition for the range and layout of the moment, to convert many
  // values in a row without asking the axis for each; its Position is
  // PixelPosition, to the last bit. Stale once the range or layout changes.
  struct CPixelScale {
    bool linear = true;
    double minimum = 0.0;  // values below it are taken as it on a logarithmic axis
    double low = 0.0;
    double range = 0.0;  // 0 or NaN: every value at the origin
    double length = 0.0;
    double origin = 0.0;
    double direction = 1.0;  // +1 along x, -1 up the y axis

    double Position(double value) const {
      if (!linear) value = std::log10(std::max(value, minimum));
      double offset = range == 0.0 || std::isnan(range) ? 0.0 : (value - low) * length / range;
      if (std::isnan(offset)) offset = 0.0;
      return origin + direction * offset;
    }
  };
  CPixelScale PixelScale() const;
  // The index of the curve's point at or before x (-1 for a curve without
  // points).
  int FindPointIndex(double x, int curve_index) const;

  void ZoomToRect(const CRect& rectangle, const CRect& plot);
  void UndoZoom();
  void Scroll(int direction, bool pan, int divisions = 10);
  void Zoom(double factor);

  // Automatic ticks. NiceStep and TimeStep answer 0 for no step.
  void ComputeTicks(CDCEx& dc);
  void ComputeTicksFor(int label_count);
  double NiceStep(int label_count) const;
  void RoundRange(double step);
  double TimeStep(int label_count) const;
  void RoundTimeRange(double step);

  CString FormatLabel(double value) const;
  CString FormatValue(double value) const;

  // Colour bands and value markers; every change repaints the graph.
  bool SetColourBand(int index, double from, double to, COLORREF colour, COLORREF second_colour, int style,
                     const CString& text);
  bool RemoveColourBand(int index);
  int GetColourBandCount() const { return static_cast<int>(bands_.size()); }
  const ColourBand& GetColourBand(int index) const { return bands_[static_cast<std::size_t>(index)]; }
  int AddMarker(double value, COLORREF colour, int style);
  int SetMarker(int index, double value, COLORREF colour, int style);
  bool RemoveMarker(int index);
  // The marker nearest to the value within a relative tolerance of 1e-6
  // (values that went through single precision still find their line),
  // or -1.
  int FindMarker(double value) const;
  int GetMarkerCount() const { return static_cast<int>(markers_.size()); }
  ValueMarker& GetMarker(int index) { return markers_[static_cast<std::size_t>(index)]; }
  const ValueMarker& GetMarker(int index) const { return markers_[static_cast<std::size_t>(index)]; }

  // Layout by the graph. The width of a y axis and the height of an x axis
  // as they would draw now, in logical units.
  LONG MeasureWidth(CDCEx& dc);
  LONG MeasureHeight(CDCEx& dc);
  void SetPosition(LONG x, LONG y) {
    position_x_ = x;
    position_y_ = y;
  }
  LONG GetPositionX() const { return position_x_; }
  LONG GetPositionY() const { return position_y_; }
  void SetPlotRect(const CRect& plot) { plot_ = plot; }
  const CRect& GetPlotRect() const { return plot_; }

  void Draw(CDCEx& dc) override;
  // The curves' boxes at the axis; answers the room they take (height of
  // a y axis's, width of an x axis's), drawing nothing with measure_only.
  LONG DrawCurveMarkers(CDCEx& dc, bool measure_only);

  // Fields.
  Orientation GetOrientation() const { return orientation_; }
  void SetOrientation(Orientation orientation) { orientation_ = orientation; }
  bool IsLinear() const { return linear_ != 0; }
  void SetLinear(bool on) { linear_ = on ? 1 : 0; }
  bool IsAutoScale() const { return auto_scale_; }
  void SetAutoScale(bool on) { auto_scale_ = on; }
  bool IsDateTime() const { return date_time_; }
  void SetDateTime(bool on) { date_time_ = on; }
  bool IsGrid() const { return grid_; }
  void SetGrid(bool on) { grid_ = on; }
  bool IsShowCurveMarkers() const { return show_curve_markers_; }
  void SetShowCurveMarkers(bool on) { show_curve_markers_ = on; }
  const CString& GetTitle() const { return caption_; }
  void SetTitle(const CString& caption) { caption_ = caption; }
  const CString& GetFormat() const { return label_format_; }
  void SetFormat(const CString& format) { label_format_ = format; }
  // kNoDecimals, or a count 0..254 (labels show at most 7).
  BYTE GetDecimals() const { return decimals_; }
  // A count below 0 (a value that needs no decimals) shows none: it never
  // becomes the "not set" marker.
  void SetDecimals(int count);
  void ClearDecimals() { decimals_ = kNoDecimals; }
  char GetSeparator() const { return separator_; }
  void SetSeparator(char separator) { separator_ = separator; }
  double GetDataMin() const { return data_min_; }
  double GetDataMax() const { return data_max_; }
  double GetDisplayMin() const { return display_min_; }
  double GetDisplayMax() const { return display_max_; }
  double GetStep() const { return step_; }
  double GetStartMargin() const { return start_margin_; }
  double GetMarkerArea() const { return marker_area_; }
  LONG GetLength() const { return length_; }
  int GetLabelSide() const { return label_side_; }
  void SetLabelSide(int side) { label_side_ = side; }
  int GetArrowSize() const { return arrow_size_; }
  void SetArrowSize(int size) { arrow_size_ = size; }
  int GetTickLength() const { return tick_length_; }
  void SetTickLength(int length) { tick_length_ = length; }
  int GetMarkerBoxSize() const { return marker_box_size_; }
  void SetMarkerBoxSize(int size) { marker_box_size_ = size; }
  COLORREF GetGridColour() const { return grid_colour_; }
  void SetGridColour(COLORREF colour) { grid_colour_ = colour; }
  int GetGridStyle() const { return grid_style_; }
  void SetGridStyle(int style) { grid_style_ = style; }
  COLORREF GetLabelColour() const { return label_colour_; }
  void SetLabelColour(COLORREF colour) { label_colour_ = colour; }
  const LOGFONT& GetLabelFont() const { return label_font_; }
  void SetLabelFont(const LOGFONT& font) { label_font_ = font; }
  void SetLabelFont(const char* face, LONG height, LONG weight);
  const LOGFONT& GetTitleFont() const { return caption_font_; }
  void SetTitleFont(const LOGFONT& font) { caption_font_ = font; }
  void SetTitleFont(const char* face, LONG height, LONG weight);
  std::size_t GetZoomDepth() const { return zoom_history_.size(); }

 private:
  struct Range {
    double minimum;
    double maximum;
  };

  bool ApplyRange(double minimum, double maximum, double step, bool set_data);
  double StepOfLabelSpan();
  LONG LabelSize(CDCEx& dc, bool width);
  LONG PixelSpan() const;
  void PrepareLayout(CDCEx& dc);
  int OwnIndex() const;
  void DrawAxis(CDCEx& dc);
  void DrawTicksY(CDCEx& dc, bool logarithmic);
  void DrawTicksX(CDCEx& dc, bool logarithmic);
  std::vector<double> TickValues(bool logarithmic, std::vector<bool>* labelled) const;
  // The part of the plot that the shown range covers.
  CRect ShownArea() const;
  void DrawColourBands(CDCEx& dc);
  void DrawValueMarkers(CDCEx& dc);
  void DrawLine(CDCEx& dc);

  Orientation orientation_ = kX;
  int linear_ = 1;
  bool auto_scale_ = true;
  bool date_time_ = false;
  bool grid_ = true;
  bool show_curve_markers_ = true;
  CString caption_;
  CString label_format_;
  BYTE decimals_ = kNoDecimals;
  char separator_ = '.';
  double data_min_ = 0.0;
  double data_max_ = 0.0;
  double display_min_ = 0.0;
  double display_max_ = 0.0;
  double step_ = 0.1;
  double start_margin_ = 0.0;
  double marker_area_ = 0.0;
  LONG position_y_ = 0;
  LONG position_x_ = 0;
  LONG length_ = 1;
  CRect plot_;
  int label_side_ = kLabelsUnplaced;
  int arrow_size_ = 5;
  int tick_length_ = 5;
  int marker_box_size_ = 10;
  COLORREF grid_colour_ = 0;
  int grid_style_ = PS_DOT;
  COLORREF label_colour_ = kBlack;
  LOGFONT label_font_;
  LOGFONT caption_font_;
  std::vector<ColourBand> bands_;
  std::vector<ValueMarker> markers_;
  std::vector<Range> zoom_history_;
};

}  // namespace kelo::chart
