// The chart drawn into wx bitmaps (under a virtual display of the tests'
// own when there is none), compared with the pictures kept beside this file. Fonts come from fonts-dejavu-core alone
// (every face the chart names resolves to DejaVu Sans), so the pictures are
// the same on every machine; a small share of pixels may differ where text
// is smoothed. KELO_UPDATE_BASELINES=1 writes the pictures anew.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "platform/ui/testing/wx_session.h"
#include "views/chart/canvas_wx/wx_bitmap_canvas.h"
#include "views/chart/model/xgraph.h"
#include "views/chart/model/xgraph_data_points_memory.h"

// GTK, fontconfig and their kin keep caches for the life of the process,
// which the leak checker would report at exit.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libgtk-3.so\nleak:libgdk-3.so\nleak:libglib-2.0.so\n"
         "leak:libgobject-2.0.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libcairo.so\n"
         "leak:libgio-2.0.so\nleak:libX11.so\nleak:libharfbuzz.so\nleak:libwx_gtk3u_core-3.2.so\n"
         "leak:libwx_baseu-3.2.so\nleak:libdbus-1.so\n";
}

namespace kelo::chart {
namespace {

kelo::ui::testing::CWxSession* session = nullptr;
bool wx_ready = false;

class CWxEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    session = new kelo::ui::testing::CWxSession();
    wx_ready = session->Start();
  }
  void TearDown() override {
    delete session;
    session = nullptr;
    wx_ready = false;
  }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new CWxEnvironment);

class ChartDrawing : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(wx_ready) << "no display for wx: neither DISPLAY nor Xvfb"; }
};

std::string BaselinePath(const std::string& name) {
  return std::string(KELO_SOURCE_DIR) + "/views/chart/canvas_wx/tests/baselines/" + name + ".png";
}

// The share of pixels whose colour differs by more than a quarter in any
// channel.
double DifferingShare(const wxImage& actual, const wxImage& expected) {
  if (actual.GetWidth() != expected.GetWidth() || actual.GetHeight() != expected.GetHeight()) return 1.0;
  const unsigned char* a = actual.GetData();
  const unsigned char* b = expected.GetData();
  const std::size_t pixels = static_cast<std::size_t>(actual.GetWidth()) * actual.GetHeight();
  std::size_t differing = 0;
  for (std::size_t i = 0; i < pixels * 3; i += 3) {
    if (std::abs(a[i] - b[i]) > 64 || std::abs(a[i + 1] - b[i + 1]) > 64 || std::abs(a[i + 2] - b[i + 2]) > 64) {
      ++differing;
    }
  }
  return static_cast<double>(differing) / static_cast<double>(pixels);
}

void ExpectLikeBaseline(CWxBitmapCanvas& canvas, const std::string& name) {
  wxImage actual = canvas.GetImage();
  const std::string path = BaselinePath(name);
  if (const char* update = std::getenv("KELO_UPDATE_BASELINES"); update && *update == '1') {
    ASSERT_TRUE(actual.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
    return;
  }
  wxImage expected;
  ASSERT_TRUE(expected.LoadFile(path, wxBITMAP_TYPE_PNG)) << path;
  EXPECT_LT(DifferingShare(actual, expected), 0.01) << name;
}

CXGraphDataPointsPtr Temperatures(double start, int count, double base, double swing) {
  auto* memory = new CXGraphDataPointsMemory(count);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / count;
    memory->Points()[static_cast<std::size_t>(i)] = {start + i / 1440.0,
                                                     base + swing * std::sin(6.28 * t) * std::exp(-t)};
  }
  return CXGraphDataPointsPtr(memory);
}

const double kStart = 45372.4166666667;  // 21 March 2024, 10:00

// A time axis with two y axes and a legend on the right.
struct Chart {
  CXGraph graph;
  CXGraphDataPointsPtr chamber = Temperatures(kStart, 180, 100, 34);
  CXGraphDataPointsPtr pressure = Temperatures(kStart, 180, 2, 1);

  Chart() {
    graph.SetCurveData(chamber.Get(), 0, 0, 0, 0, true)->SetName("Chamber");
    graph.SetCurveData(pressure.Get(), 1, 0, 1, 0, true)->SetName("Pressure");
    CXGraphAxis& time = graph.GetXAxis(0);
    time.SetDateTime(true);
    time.SetFormat("%H:%M");
    graph.GetYAxis(0).SetTitle("\xB0" "C");
    graph.GetYAxis(1).SetTitle("bar");
  }

  void DrawInto(CWxBitmapCanvas& canvas, CSize size, bool monochrome = false) {
    CDCEx dc(canvas);
    dc.SetLowColour(monochrome);
    graph.Draw(dc, CRect{0, 0, size.cx, size.cy});
  }
};

const CSize kSize{640, 400};

TEST_F(ChartDrawing, ATimeAxisWithTwoYAxes) {
  Chart chart;
  CWxBitmapCanvas canvas(kSize);
  chart.DrawInto(canvas, kSize);
  ExpectLikeBaseline(canvas, "time_two_y_axes");
}

TEST_F(ChartDrawing, ALogarithmicAxisAndTheLegendLeft) {
  Chart chart;
  CXGraphAxis& y = chart.graph.GetYAxis(1);
  y.SetLinear(false);
  y.SetRange(0.5, 3.5);
  chart.graph.SetLegendSide(CXGraph::kLegendLeft);
  CWxBitmapCanvas canvas(kSize);
  chart.DrawInto(canvas, kSize);
  ExpectLikeBaseline(canvas, "logarithmic_legend_left");
}

TEST_F(ChartDrawing, BandsMarkersAndAFilledCurve) {
  Chart chart;
  CXGraphAxis& y = chart.graph.GetYAxis(0);
  y.SetColourBand(0, 121, 124, 0x80FF80, 0x80FF80, kFillSolid, "121 \xB0" "C");
  y.SetColourBand(1, 126, 129, 0xFF8080, 0xFF8080, HS_DIAGCROSS, "126 \xB0" "C");
  y.AddMarker(117.5, 0x0000FF, PS_DASH);
  // Beyond the shown range: neither may show in the margin above it.
  y.SetColourBand(2, 134, 137, 0xFF8080, 0xFF8080, HS_DIAGCROSS, "134 \xB0" "C");
  y.AddMarker(134.0, 0x0000FF, PS_DASH);
  chart.graph.GetXAxis(0).AddMarker(kStart + 1.0 / 24, 0x008000, PS_SOLID);
  CXGraphDataSerie& curve = chart.graph.GetCurve(0);
  curve.SetFill(true, CXGraphDataSerie::kFillToBottom);
  curve.SetFillColour(0xFFC080);
  curve.SetShowMarkers(true);
  curve.SetMarkerStyle(CXGraphDataSerie::kMarkerSymbol);
  curve.SetMarkerSymbol(1);
  CWxBitmapCanvas canvas(kSize);
  chart.DrawInto(canvas, kSize);
  ExpectLikeBaseline(canvas, "bands_markers_fill");
}

TEST_F(ChartDrawing, Monochrome) {
  Chart chart;
  CWxBitmapCanvas canvas(kSize);
  chart.DrawInto(canvas, kSize, true);
  const wxImage image = canvas.GetImage();
  ExpectLikeBaseline(canvas, "monochrome");
  // Only greys: black lines and text on white.
  const unsigned char* pixels = image.GetData();
  for (int i = 0; i < image.GetWidth() * image.GetHeight() * 3; i += 3) {
    if (pixels[i] != pixels[i + 1] || pixels[i + 1] != pixels[i + 2]) {
      ADD_FAILURE() << "a coloured pixel at " << i / 3;
      break;
    }
  }
}

TEST_F(ChartDrawing, APageAt600DpiIsTheScreenPictureEnlarged) {
  Chart chart;
  const CSize page{kSize.cx * 25 / 4, kSize.cy * 25 / 4};
  CWxBitmapCanvas canvas(page, CSize{600, 600});
  chart.graph.DrawInto(canvas, CRect{0, 0, page.cx, page.cy}, false);
  // Compared at screen size, the page scaled down by 6.25: with its own
  // picture, and with the screen's, from which it differs only where text,
  // one-unit grid lines and the label steps measured at the finer scale do.
  wxImage reduced = canvas.GetImage().Scale(kSize.cx, kSize.cy, wxIMAGE_QUALITY_BOX_AVERAGE);
  const std::string path = BaselinePath("page_600dpi_reduced");
  if (const char* update = std::getenv("KELO_UPDATE_BASELINES"); update && *update == '1') {
    ASSERT_TRUE(reduced.SaveFile(path, wxBITMAP_TYPE_PNG));
    return;
  }
  wxImage expected;
  ASSERT_TRUE(expected.LoadFile(path, wxBITMAP_TYPE_PNG));
  EXPECT_LT(DifferingShare(reduced, expected), 0.01);
  wxImage screen;
  ASSERT_TRUE(screen.LoadFile(BaselinePath("time_two_y_axes"), wxBITMAP_TYPE_PNG));
  EXPECT_LT(DifferingShare(reduced, screen), 0.10);
}

// The canvas's picture is, pixel for pixel, what wx draws itself on a white
// bitmap of the size with smoothing off, as the canvas sets it; and the
// drawing inked more than the given bytes.
void ExpectLikeWxDrawing(CWxBitmapCanvas& canvas, CSize size, const std::function<void(wxDC&)>& draw,
                         std::size_t inked_at_least) {
  wxBitmap bitmap(size.cx, size.cy, 24);
  {
    wxMemoryDC dc(bitmap);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    if (wxGraphicsContext* context = dc.GetGraphicsContext()) context->SetAntialiasMode(wxANTIALIAS_NONE);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    draw(dc);
    dc.SelectObject(wxNullBitmap);
  }
  const wxImage ours = canvas.GetImage();
  const wxImage theirs = bitmap.ConvertToImage();
  ASSERT_EQ(ours.GetWidth(), theirs.GetWidth());
  ASSERT_EQ(ours.GetHeight(), theirs.GetHeight());
  const std::size_t bytes = static_cast<std::size_t>(size.cx) * size.cy * 3;
  EXPECT_EQ(0, std::memcmp(ours.GetData(), theirs.GetData(), bytes));
  std::size_t inked = 0;
  for (std::size_t i = 0; i < bytes; ++i) inked += ours.GetData()[i] != 0xFF;
  EXPECT_GT(inked, inked_at_least);
}

TEST_F(ChartDrawing, KeptTextLinesSetThePixelsOfWxsOwnTextDrawing) {
  // Each label drawn twice (the second time from what the canvas kept), in
  // two colours and two fonts, beside the same texts drawn by wx itself.
  const CSize size{200, 120};
  struct Label {
    const char* text;
    LONG height;
    COLORREF colour;
    CPoint at;
  };
  const Label labels[] = {
      {"12:34", 13, 0x000000, {5, 5}},      {"12:34", 13, 0x0000FF, {5, 30}},
      {"\xB0" "C 98.5", 20, 0x208040, {70, 5}}, {"\xB0" "C 98.5", 20, 0x208040, {70, 60}},
      {"12:34", 20, 0x800000, {5, 90}},
  };
  CWxBitmapCanvas canvas(size);
  for (const Label& label : labels) {
    LOGFONT font;
    font.lfHeight = -label.height;
    canvas.SetFont(font);
    canvas.SetTextColour(label.colour);
    canvas.DrawTextLine(label.at, label.text, std::strlen(label.text));
    // Taking the picture selects the bitmap anew: what was kept is shown
    // on the new context.
    if (&label == &labels[1]) canvas.GetImage();
  }
  ExpectLikeWxDrawing(canvas, size, [&](wxDC& dc) {
    for (const Label& label : labels) {
      dc.SetFont(wxFont(wxFontInfo(wxSize(0, static_cast<int>(label.height))).FaceName("Arial")));
      dc.SetTextForeground(wxColour(GetRValue(label.colour), GetGValue(label.colour), GetBValue(label.colour)));
      dc.DrawText(wxString::FromUTF8(label.text[0] == '\xB0' ? "\xC2\xB0" "C 98.5" : label.text), label.at.x,
                  label.at.y);
    }
  }, 200);
}

TEST_F(ChartDrawing, OnePixelSolidLinesSetThePixelsOfWxsOwnLines) {
  // Steep and flat zigzags, a line back onto itself, repeated points, a
  // single segment, and a line that leaves the clip.
  const std::vector<std::vector<CPoint>> lines = {
      {{5, 5}, {60, 40}, {61, 5}, {62, 70}, {120, 71}},
      {{10, 90}, {10, 90}, {50, 90}, {20, 90}, {20, 110}},
      {{130, 10}, {131, 11}},
      {{150, 20}, {230, 100}, {140, 100}},
  };
  const CSize size{200, 120};
  const COLORREF colour = 0x3060A0;
  CWxBitmapCanvas canvas(size);
  canvas.SetPen(CPen{PS_SOLID, 1, colour});
  canvas.IntersectClip(CRect{0, 0, 190, 115});
  for (const auto& line : lines) canvas.DrawPolyline(line.data(), line.size());
  ExpectLikeWxDrawing(canvas, size, [&](wxDC& dc) {
    dc.SetClippingRegion(0, 0, 190, 115);
    wxPen pen(wxColour(GetRValue(colour), GetGValue(colour), GetBValue(colour)), 1);
    pen.SetJoin(wxJOIN_BEVEL);
    dc.SetPen(pen);
    for (const auto& line : lines) {
      std::vector<wxPoint> points;
      for (const CPoint& p : line) points.emplace_back(p.x, p.y);
      dc.DrawLines(static_cast<int>(points.size()), points.data());
    }
  }, 300);
}

TEST_F(ChartDrawing, GridLinesDrawnAtOnceSetThePixelsOfLinesDrawnOneByOne) {
  // Both directions, both orientations, lengths that end in every part of
  // a pattern, a single pixel, and lines that leave the clip (forwards and
  // backwards) and start beyond the device's edge.
  std::vector<CPoint> ends;
  for (LONG i = 0; i < 30; ++i) {
    ends.insert(ends.end(), {CPoint{5, 5 + 2 * i}, CPoint{40 + i, 5 + 2 * i}});
    ends.insert(ends.end(), {CPoint{160 + i, 7 + 2 * i}, CPoint{100, 7 + 2 * i}});
    ends.insert(ends.end(), {CPoint{200 + 2 * i, 5}, CPoint{200 + 2 * i, 40 + i}});
    ends.insert(ends.end(), {CPoint{201 + 2 * i, 140 + i}, CPoint{201 + 2 * i, 80}});
  }
  ends.insert(ends.end(), {CPoint{300, 150}, CPoint{300, 150}});
  for (LONG i = 0; i < 4; ++i) {
    ends.insert(ends.end(), {CPoint{280 + i, 120 + 2 * i}, CPoint{330, 120 + 2 * i}});
    ends.insert(ends.end(), {CPoint{345 - i, 130 + 2 * i}, CPoint{290, 130 + 2 * i}});
    ends.insert(ends.end(), {CPoint{250 + 2 * i, 150 + i}, CPoint{250 + 2 * i, 200}});
    ends.insert(ends.end(), {CPoint{270 + 2 * i, 190 + i}, CPoint{270 + 2 * i, 140}});
    ends.insert(ends.end(), {CPoint{-7 - i, 100 + 2 * i}, CPoint{60, 100 + 2 * i}});
  }
  for (int style : {PS_SOLID, PS_DOT, PS_DASH, PS_DASHDOT, PS_DASHDOTDOT}) {
    CWxBitmapCanvas at_once(CSize{320, 180});
    CWxBitmapCanvas one_by_one(CSize{320, 180});
    for (CWxBitmapCanvas* canvas : {&at_once, &one_by_one}) {
      canvas->SetPen(CPen{style, 1, 0x204060});
      canvas->IntersectClip(CRect{0, 0, 310, 170});
    }
    at_once.DrawSegments(ends.data(), ends.size());
    for (std::size_t i = 0; i < ends.size(); i += 2) one_by_one.DrawLine(ends[i], ends[i + 1]);
    const wxImage a = at_once.GetImage();
    const wxImage b = one_by_one.GetImage();
    EXPECT_EQ(0, std::memcmp(a.GetData(), b.GetData(), static_cast<std::size_t>(a.GetWidth()) * a.GetHeight() * 3))
        << "pen style " << style;
  }
}

}  // namespace
}  // namespace kelo::chart
