// The chart of a record as a picture for printouts and documents, drawn on
// a graph of its own, without a window.
#include <cstdint>
#include <vector>

#include <wx/app.h>
#include <wx/image.h>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/ui/gui_thread.h"
#include "views/chart/canvas_cairo/cairo_image_canvas.h"
#include "views/chart/canvas_wx/wx_bitmap_canvas.h"
#include "views/chart/control/chart_view.h"
#include "views/chart/model/chart_view_operations.h"
#include "views/common/control_support.h"

namespace kelo::chart {

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;

namespace {

// A picture waits this long for the GUI thread to draw it.
constexpr DWORD kDrawTimeoutMs = 60000;

CComPtr<IStream> SettingsStream(IDispatch* settings) {
  CComPtr<IStream> stream;
  if (settings) settings->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream));
  return stream;
}

// The record's chart drawn on the canvas and its pixels, rows top down in
// red, green, blue, copied into a byte array.
template <class Canvas, class SetUp, class PixelsOf>
HRESULT DrawOn(Canvas& canvas, SetUp set_up, PixelsOf pixels_of, IDispatch* record, IStream* stream, LONG width,
               LONG height, bool monochrome, VARIANT* pixels) {
  return kelo::views::Guarded([&] {
    CXGraph graph;
    CXGraphDataEngineStorage engine;
    set_up(graph, engine);
    CChartBinding binding(graph, engine);
    const bool has_device = binding.SetRecord(CKeloStorage(record));
    // Saved settings bring their curves and axes. Settings that cannot
    // be read leave the chart as far as it came, as a window's chart
    // would show it. Without curves, from no settings or from those of a
    // window that has not built its chart yet, the record's own chart is
    // built: a printout never goes out with an empty chart of a record
    // that has curves.
    if (stream) {
      const LARGE_INTEGER start{};
      stream->Seek(start, STREAM_SEEK_SET, nullptr);
      graph.Load(stream);
    }
    if (graph.GetCurveCount() == 0 && has_device) binding.InitChart();
    graph.SetLegendShown(true);
    if (monochrome) CChartViewOperations::SetColorMode(graph, CChartViewOperations::kMonochrome);
    graph.DrawInto(canvas, CRect{0, 0, width, height}, monochrome);
    const ULONG bytes = static_cast<ULONG>(width) * static_cast<ULONG>(height) * 3u;
    const unsigned char* data = pixels_of(canvas, bytes);
    if (!data) return E_FAIL;
    VariantInit(pixels);
    return CComSafeArrayExt::FromBytes(pixels, data, bytes) ? S_OK : E_OUTOFMEMORY;
  });
}

}  // namespace

HRESULT CComGuiChartView::DrawPicture(IDispatch* record, IDispatch* settings, LONG width, LONG height,
                                      LONG resolution, VARIANT_BOOL monochrome, VARIANT* pixels) {
  if (!pixels) return E_POINTER;
  if (!record || width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide || resolution < 1)
    return E_INVALIDARG;
  const CComPtr<IStream> stream = SettingsStream(settings);
  if (settings && !stream) return E_INVALIDARG;
  const bool black_and_white = monochrome == VARIANT_TRUE;
  const CSize size{width, height};
  const CSize dpi{resolution, resolution};
  auto set_up = [this](CXGraph& graph, CXGraphDataEngineStorage& engine) { SetUpGraph(graph, engine); };
  // The toolkit draws only in a program that runs its GUI; elsewhere (an
  // export without a display) the picture is drawn on an image surface of
  // its own, on the calling thread.
  if (!wxTheApp || !wxTheApp->IsGUI()) {
    CCairoImageCanvas canvas(size, dpi);
    if (!canvas.IsOk()) return E_OUTOFMEMORY;
    std::vector<std::uint8_t> rgb;
    auto pixels_of = [&rgb](CCairoImageCanvas& drawn, ULONG bytes) -> const unsigned char* {
      rgb = drawn.GetRgb();
      return rgb.size() == bytes ? rgb.data() : nullptr;
    };
    return DrawOn(canvas, set_up, pixels_of, record, stream, width, height, black_and_white, pixels);
  }
  HRESULT result = E_FAIL;
  auto draw = [&] {
    CWxBitmapCanvas canvas(size, dpi);
    wxImage image;
    auto pixels_of = [&image, width, height](CWxBitmapCanvas& drawn, ULONG) -> const unsigned char* {
      image = drawn.GetImage();
      return image.IsOk() && image.GetWidth() == width && image.GetHeight() == height ? image.GetData() : nullptr;
    };
    result = DrawOn(canvas, set_up, pixels_of, record, stream, width, height, black_and_white, pixels);
  };
  if (kelo::ui::GuiThread::IsGuiThread()) {
    draw();
    return result;
  }
  return kelo::ui::GuiThread::Send(draw, kDrawTimeoutMs, nullptr) == kelo::sys::CallResult::kDone ? result : E_FAIL;
}

}  // namespace kelo::chart
