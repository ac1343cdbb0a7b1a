// The chart of a record as a picture for printouts and documents, drawn on
// a graph of its own, without a window.
#include <wx/app.h>
#include <wx/image.h>

#include "corelib/variants/com_safe_array_ext.h"
#include "platform/ui/gui_thread.h"
#include "views/chart/canvas_wx/wx_bitmap_canvas.h"
#include "views/chart/control/chart_view.h"
#include "views/chart/model/chart_view_operations.h"
#include "views/common/control_support.h"

namespace kelo::chart {
namespace {

// A picture waits this long for the GUI thread to draw it.
constexpr DWORD kDrawTimeoutMs = 60000;

CComPtr<IStream> SettingsStream(IDispatch* settings) {
  CComPtr<IStream> stream;
  if (settings) settings->QueryInterface(IID_IStream, reinterpret_cast<void**>(&stream));
  return stream;
}

}  // namespace

HRESULT CComGuiChartView::DrawPicture(IDispatch* record, IDispatch* settings, LONG width, LONG height,
                                      LONG resolution, VARIANT_BOOL monochrome, VARIANT* pixels) {
  if (!pixels) return E_POINTER;
  if (!record || width < 1 || height < 1 || width > kMaxPictureSide || height > kMaxPictureSide || resolution < 1)
    return E_INVALIDARG;
  const CComPtr<IStream> stream = SettingsStream(settings);
  if (settings && !stream) return E_INVALIDARG;
  HRESULT result = E_FAIL;
  auto draw = [&] {
    // The toolkit draws only in a program that runs its GUI.
    if (!wxTheApp || !wxTheApp->IsGUI()) return;
    result = kelo::views::Guarded([&] {
      CXGraph graph;
      CXGraphDataEngineStorage engine;
      SetUpGraph(graph, engine);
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
      if (monochrome == VARIANT_TRUE) CChartViewOperations::SetColorMode(graph, CChartViewOperations::kMonochrome);
      CWxBitmapCanvas canvas(CSize{width, height}, CSize{resolution, resolution});
      graph.DrawInto(canvas, CRect{0, 0, width, height}, monochrome == VARIANT_TRUE);
      const wxImage image = canvas.GetImage();
      if (!image.IsOk() || image.GetWidth() != width || image.GetHeight() != height) return E_FAIL;
      const ULONG bytes = static_cast<ULONG>(width) * static_cast<ULONG>(height) * 3u;
      VariantInit(pixels);
      return CComSafeArrayExt::FromBytes(pixels, image.GetData(), bytes) ? S_OK : E_OUTOFMEMORY;
    });
  };
  if (kelo::ui::GuiThread::IsGuiThread()) {
    draw();
    return result;
  }
  return kelo::ui::GuiThread::Send(draw, kDrawTimeoutMs, nullptr) == kelo::sys::CallResult::kDone ? result : E_FAIL;
}

}  // namespace kelo::chart
