// The chart of a record with 6 sensors of 100,000 samples each drawn into a
// 1920x1080 bitmap, whole and zoomed into 1% of its time, beside a plain
// cairo and pango program drawing the same picture (goal: within 1.2 times
// the peer's time whole, 2 times zoomed); and the growth of the drawing's
// cost from a record of one hour to one of 24 hours of samples at one a
// second, drawn whole. The curves' sources hold their points in memory, as
// a record's sources do once they have read their samples.
//
// The peer is given what the chart drew, recorded once: the reduced curves,
// the axes, the dotted grid and the labels, each with its pen, font and
// clip. It strokes lines and dashes with cairo and lays out every label with
// one pango layout per font, as a program that draws the picture itself
// would. Each iteration draws ours and then the peer's, timed in the
// thread's CPU time (the machine may be loaded): the benchmark's time is
// ours, the counters give the peer's, the ratio peer/ours (above 1: ours is
// faster) and the share of pixels in which the two pictures differ.
//
//   bench_chart_drawing --benchmark_repetitions=9
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <time.h>

#include "bench/growth_line.h"
#include "bench/ratio_line.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/image.h>

#include "bench/chart_record.h"
#include "platform/ui/testing/wx_session.h"
#include "views/chart/canvas_wx/wx_bitmap_canvas.h"
#include "views/chart/model/xgraph.h"

namespace {

using namespace kelo::chart;

const CSize kSize{1920, 1080};

// One drawing call with the state it was made in.
struct Operation {
  enum Kind { kLine, kPolyline, kPolygon, kSegments, kRectangle, kFillSolid, kText };
  Kind kind;
  CPen pen;
  CBrush brush;
  LOGFONT font;
  COLORREF colour = 0;  // of the text or the solid fill
  bool has_clip = false;
  CRect clip;
  std::vector<CPoint> points;
  CRect rectangle;
  std::string text;
};

// Draws into the canvas it wraps and records every call; what it measures
// is the wrapped canvas's measure, so the chart lays out as it does there.
class CRecordingCanvas : public CCanvas {
 public:
  explicit CRecordingCanvas(CWxBitmapCanvas& target) : target_(target) {}

  const std::vector<Operation>& Operations() const { return operations_; }

  CSize GetResolution() const override { return target_.GetResolution(); }
  int GetColourBits() const override { return target_.GetColourBits(); }
  void DrawLine(CPoint from, CPoint to) override { Record(Operation::kLine).points = {from, to}; }
  void DrawPolyline(const CPoint* points, std::size_t count) override {
    Record(Operation::kPolyline).points.assign(points, points + count);
  }
  void DrawPolygon(const CPoint* points, std::size_t count) override {
    Record(Operation::kPolygon).points.assign(points, points + count);
  }
  void DrawSegments(const CPoint* ends, std::size_t count) override {
    Record(Operation::kSegments).points.assign(ends, ends + count);
  }
  void DrawRectangle(const CRect& rectangle) override { Record(Operation::kRectangle).rectangle = rectangle; }
  void DrawEllipse(const CRect&) override { unsupported_ = true; }
  void DrawRoundRect(const CRect&, CSize) override { unsupported_ = true; }
  void FillSolidRect(const CRect& rectangle, COLORREF colour) override {
    Operation& operation = Record(Operation::kFillSolid);
    operation.rectangle = rectangle;
    operation.colour = colour;
  }
  void DrawTextLine(CPoint top_left, const char* text, std::size_t length) override {
    Operation& operation = Record(Operation::kText);
    operation.points = {top_left};
    operation.text.assign(text, length);
    operation.colour = GetTextColour();
  }
  CSize MeasureText(const char* text, std::size_t length) override {
    Sync();
    return target_.MeasureText(text, length);
  }
  CTextMetrics GetTextMetrics() override {
    Sync();
    return target_.GetTextMetrics();
  }
  // Shapes the peer does not draw: the picture would not be the same.
  bool Unsupported() const { return unsupported_; }

 private:
  void Sync() { target_.SetFont(GetFont()); }
  Operation& Record(Operation::Kind kind) {
    Operation& operation = operations_.emplace_back();
    operation.kind = kind;
    operation.pen = GetPen();
    operation.brush = GetBrush();
    operation.font = GetFont();
    operation.has_clip = HasClip();
    operation.clip = GetClip();
    if (kind == Operation::kText && GetFont().lfEscapement != 0) unsupported_ = true;
    return operation;
  }

  CWxBitmapCanvas& target_;
  std::vector<Operation> operations_;
  bool unsupported_ = false;
};

// The peer: the recorded picture drawn with cairo and pango directly.
class CCairoPeer {
 public:
  CCairoPeer() {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSize.cx, kSize.cy);
    cairo_ = cairo_create(surface_);
  }
  ~CCairoPeer() {
    for (auto& [key, layout] : layouts_) g_object_unref(layout);
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
  }
  CCairoPeer(const CCairoPeer&) = delete;
  CCairoPeer& operator=(const CCairoPeer&) = delete;

  void Draw(const std::vector<Operation>& operations) {
    cairo_reset_clip(cairo_);
    cairo_set_source_rgb(cairo_, 1, 1, 1);
    cairo_paint(cairo_);
    cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cairo_, 1);
    for (const Operation& operation : operations) {
      Clip(operation);
      switch (operation.kind) {
        case Operation::kLine:
        case Operation::kPolyline: AddLines(operation.points, false); Stroke(operation.pen); break;
        case Operation::kSegments: AddLines(operation.points, true); Stroke(operation.pen); break;
        case Operation::kPolygon:
          AddLines(operation.points, false);
          cairo_close_path(cairo_);
          Fill(operation.brush);
          Stroke(operation.pen);
          break;
        case Operation::kRectangle: {
          const CRect& r = operation.rectangle;
          cairo_rectangle(cairo_, r.left + 0.5, r.top + 0.5, r.Width() - 1, r.Height() - 1);
          Fill(operation.brush);
          Stroke(operation.pen);
          break;
        }
        case Operation::kFillSolid: {
          const CRect& r = operation.rectangle;
          SetColour(operation.colour);
          cairo_rectangle(cairo_, r.left, r.top, r.Width(), r.Height());
          cairo_fill(cairo_);
          break;
        }
        case Operation::kText: Text(operation); break;
      }
    }
    cairo_surface_flush(surface_);
  }

  // The share of pixels that differ from the image by more than a quarter
  // in any channel.
  double DifferingShare(const wxImage& image) const {
    const unsigned char* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    const unsigned char* rgb = image.GetData();
    std::size_t differing = 0;
    for (LONG y = 0; y < kSize.cy; ++y) {
      for (LONG x = 0; x < kSize.cx; ++x) {
        std::uint32_t pixel;
        std::memcpy(&pixel, data + y * stride + x * 4, sizeof pixel);
        const unsigned char* theirs = rgb + (static_cast<std::size_t>(y) * kSize.cx + x) * 3;
        const int ours[3] = {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                             static_cast<int>(pixel & 0xFF)};
        for (int c = 0; c < 3; ++c) {
          if (std::abs(ours[c] - theirs[c]) > 64) {
            ++differing;
            break;
          }
        }
      }
    }
    return static_cast<double>(differing) / (static_cast<double>(kSize.cx) * kSize.cy);
  }

 private:
  void Clip(const Operation& operation) {
    if (operation.has_clip == has_clip_ && (!has_clip_ || operation.clip == clip_)) return;
    has_clip_ = operation.has_clip;
    clip_ = operation.clip;
    cairo_reset_clip(cairo_);
    if (!has_clip_) return;
    cairo_rectangle(cairo_, clip_.left, clip_.top, clip_.Width(), clip_.Height());
    cairo_clip(cairo_);
  }
  void SetColour(COLORREF colour) {
    cairo_set_source_rgb(cairo_, GetRValue(colour) / 255.0, GetGValue(colour) / 255.0, GetBValue(colour) / 255.0);
  }
  void AddLines(const std::vector<CPoint>& points, bool pairs) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (i == 0 || (pairs && i % 2 == 0)) {
        cairo_move_to(cairo_, points[i].x + 0.5, points[i].y + 0.5);
      } else {
        cairo_line_to(cairo_, points[i].x + 0.5, points[i].y + 0.5);
      }
    }
  }
  void Fill(const CBrush& brush) {
    if (brush.kind == CBrush::kNull) return;
    SetColour(brush.colour);
    cairo_fill_preserve(cairo_);
  }
  void Stroke(const CPen& pen) {
    if (pen.style == PS_NULL) {
      cairo_new_path(cairo_);
      return;
    }
    static const double kDot[] = {2, 2};
    static const double kDash[] = {20, 8};
    static const double kDashDot[] = {10, 5, 4, 2};
    switch (pen.style) {
      case PS_DOT: cairo_set_dash(cairo_, kDot, 2, 0); break;
      case PS_DASH: cairo_set_dash(cairo_, kDash, 2, 0); break;
      case PS_DASHDOT:
      case PS_DASHDOTDOT: cairo_set_dash(cairo_, kDashDot, 4, 0); break;
      default: cairo_set_dash(cairo_, nullptr, 0, 0);
    }
    cairo_set_line_width(cairo_, std::max(pen.width, 1));
    cairo_set_line_cap(cairo_, pen.style == PS_SOLID ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_BEVEL);
    SetColour(pen.colour);
    cairo_stroke(cairo_);
  }
  PangoLayout* LayoutFor(const LOGFONT& font) {
    std::string key(font.lfFaceName, strnlen(font.lfFaceName, sizeof font.lfFaceName));
    key += '/' + std::to_string(font.lfHeight) + '/' + std::to_string(font.lfWeight) + '/' +
           std::to_string(font.lfItalic);
    if (auto known = layouts_.find(key); known != layouts_.end()) return known->second;
    PangoLayout* layout = pango_cairo_create_layout(cairo_);
    PangoFontDescription* description = pango_font_description_new();
    pango_font_description_set_family(description, font.lfFaceName[0] ? font.lfFaceName : "Arial");
    pango_font_description_set_absolute_size(description,
                                             (font.lfHeight == 0 ? 13.0 : std::abs(font.lfHeight)) * PANGO_SCALE);
    if (font.lfWeight > 0) pango_font_description_set_weight(description, static_cast<PangoWeight>(font.lfWeight));
    if (font.lfItalic) pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
    pango_layout_set_font_description(layout, description);
    pango_font_description_free(description);
    layouts_.emplace(key, layout);
    return layout;
  }
  void Text(const Operation& operation) {
    PangoLayout* layout = LayoutFor(operation.font);
    // The chart's labels are Latin-1 texts.
    std::string utf8;
    for (unsigned char c : operation.text) {
      if (c < 0x80) {
        utf8 += static_cast<char>(c);
      } else {
        utf8 += static_cast<char>(0xC0 | (c >> 6));
        utf8 += static_cast<char>(0x80 | (c & 0x3F));
      }
    }
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_DEFAULT);
    SetColour(operation.colour);
    cairo_move_to(cairo_, operation.points[0].x, operation.points[0].y);
    pango_cairo_show_layout(cairo_, layout);
    cairo_set_antialias(cairo_, CAIRO_ANTIALIAS_NONE);
  }

  cairo_surface_t* surface_;
  cairo_t* cairo_;
  std::map<std::string, PangoLayout*> layouts_;
  bool has_clip_ = false;
  CRect clip_;
};

double ThreadSeconds() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

void Draw(benchmark::State& state, bool zoomed) {
  kelo::ui::testing::CWxSession session;
  if (!session.Start()) {
    state.SkipWithError("no display for wx");
    return;
  }
  {
    kelo::bench::ChartRecord record;
    if (zoomed) {
      CXGraphAxis& time = record.graph.GetXAxis(0);
      const double span = time.GetDataMax() - time.GetDataMin();
      time.SetAutoScale(false);
      time.SetRangeEx(time.GetDataMin() + span * 0.5, time.GetDataMin() + span * 0.51, 0);
    }
    CWxBitmapCanvas canvas(kSize);
    std::vector<Operation> picture;
    {
      CRecordingCanvas recording(canvas);
      CDCEx dc(recording);
      record.graph.Draw(dc, CRect{0, 0, kSize.cx, kSize.cy});
      if (recording.Unsupported()) {
        state.SkipWithError("the chart drew a shape the peer does not draw");
        return;
      }
      picture = recording.Operations();
    }
    CCairoPeer peer;
    double ours = 0;
    double theirs = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
      const double start = ThreadSeconds();
      {
        CDCEx dc(canvas);
        record.graph.Draw(dc, CRect{0, 0, kSize.cx, kSize.cy});
      }
      const double drawn = ThreadSeconds();
      peer.Draw(picture);
      const double peer_drawn = ThreadSeconds();
      ours += drawn - start;
      theirs += peer_drawn - drawn;
      if (drawn > start) ratios.push_back((peer_drawn - drawn) / (drawn - start));
      state.SetIterationTime(drawn - start);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["peer_ms"] = theirs / iterations * 1e3;
    state.counters["peer/ours"] = ours > 0 ? theirs / ours : 0;
    kelo::bench::SetRatioSpread(state, ratios);
    kelo::bench::LabelPair(state, "cairo and pango", "thread CPU, in this process");
    state.counters["differing"] = peer.DifferingShare(canvas.GetImage());
  }
}

void BM_ChartDrawWhole(benchmark::State& state) { Draw(state, false); }
void BM_ChartDrawZoomedToOnePercent(benchmark::State& state) { Draw(state, true); }

BENCHMARK(BM_ChartDrawWhole)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ChartDrawZoomedToOnePercent)->Unit(benchmark::kMillisecond)->UseManualTime();

// The records of one hour and of 24 hours drawn whole in turn: the cost per
// sample at each size.
void BM_ChartDrawGrowthOneHourToOneDay(benchmark::State& state) {
  constexpr int kHour = 3600;
  constexpr int kTrials = 9;
  kelo::ui::testing::CWxSession session;
  if (!session.Start()) {
    state.SkipWithError("no display for wx");
    return;
  }
  {
    struct Size {
      long samples;
      std::unique_ptr<kelo::bench::ChartRecord> record;
    };
    std::vector<Size> sizes;
    for (const int seconds : {kHour, 24 * kHour}) {
      sizes.push_back({static_cast<long>(kelo::bench::ChartRecord::kSensors) * seconds,
                       std::make_unique<kelo::bench::ChartRecord>(seconds)});
    }
    CWxBitmapCanvas canvas(kSize);
    kelo::bench::GrowthRoad road("chart drawing", "sample");
    for (auto _ : state) {
      for (int trial = 0; trial < kTrials; ++trial) {
        for (const Size& size : sizes) {
          const double start = ThreadSeconds();
          CDCEx dc(canvas);
          size.record->graph.Draw(dc, CRect{0, 0, kSize.cx, kSize.cy});
          road.Add(size.samples, ThreadSeconds() - start);
        }
      }
    }
    road.SetCounters(state);
    road.Print("thread CPU, the whole chart of 6 sensors into a 1920x1080 bitmap");
  }
}
BENCHMARK(BM_ChartDrawGrowthOneHourToOneDay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

KELO_BENCH_MAIN();
