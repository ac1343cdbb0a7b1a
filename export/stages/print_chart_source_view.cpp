/*
 * Turns a size in layout units into pixels, has a COM control paint the chart into a byte array,
 * and copies that into a 24-bit bitmap. Draw gets the control through MakeControl and touches the
 * caller's bitmap only once the returned array has passed its checks, so a false result leaves the
 * bitmap as it was.
 */
#include "export/stages/print_chart_source_view.h"

#include <algorithm>
#include <cstring>

#include "platform/contracts/view_ids.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"

namespace kelo::layout {

using kelo::views::IChartViewPicture;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

void CPrintChartSourceView::SetResolution(LONG units_per_inch, LONG picture_dpi) {
  // The floor of 1 keeps Draw from dividing by zero.
  units_per_inch_ = std::max<LONG>(units_per_inch, 1);
  picture_dpi_ = std::max<LONG>(picture_dpi, 1);
}

bool CPrintChartSourceView::MakeControl() {
  if (!tried_) {
    // Set before the attempt, so a failed creation is not repeated for every later chart.
    tried_ = true;
    CComPtr<IUnknown> control;
    if (SUCCEEDED(kelo::com::CreateInstance(kelo::views::CLSID_ComGuiChartView, control, CLSCTX_INPROC_SERVER)) &&
        control)
      control->QueryInterface(IChartViewPicture::kIid, reinterpret_cast<void**>(&control_));
  }
  return control_ != nullptr;
}

bool CPrintChartSourceView::Draw(const CKeloStorage& record, const CKeloStream& settings, LONG width, LONG height,
                                 bool monochrome, PrintBitmap& picture) {
  if (width < 1 || height < 1 || !record.IsValid() || !MakeControl()) return false;
  // The product is formed in 64 bits and the quotient truncated: 850 units at 100 per inch and 300
  // dpi give 2550 pixels. A small size can come out as 0, hence the second check below.
  const auto scaled = [&](LONG units) {
    return static_cast<LONG>(static_cast<long long>(units) * picture_dpi_ / units_per_inch_);
  };
  const LONG pixels_wide = scaled(width), pixels_high = scaled(height);
  if (pixels_wide < 1 || pixels_high < 1) return false;
  IDispatch* stream = settings.IsValid() ? static_cast<IDispatch*>(settings.GetInterface()) : nullptr;
  CComVariant pixels;
  if (FAILED(control_->DrawPicture(record.GetDispatch(), stream, pixels_wide, pixels_high, picture_dpi_,
                                   monochrome ? VARIANT_TRUE : VARIANT_FALSE, &pixels)))
    return false;
  const size_t row_bytes = static_cast<size_t>(pixels_wide) * 3;
  // The copy loop trusts computed offsets, so the array must hold exactly three bytes per pixel
  // without row padding: 5 by 2 pixels need 30.
  if (pixels.vt != (VT_ARRAY | VT_UI1) || !pixels.parray ||
      pixels.parray->rgsabound[0].cElements != row_bytes * static_cast<size_t>(pixels_high))
    return false;
  // The control's rows run top down in red, green, blue; a device-independent
  // bitmap's bottom up in blue, green, red, each row padded to four bytes.
  const size_t stride = MakeBitmap24(picture, pixels_wide, pixels_high, 0);
  const auto* rgb = static_cast<const BYTE*>(pixels.parray->pvData);
  for (LONG y = 0; y < pixels_high; ++y) {
    const BYTE* from = rgb + static_cast<size_t>(y) * row_bytes;
    BYTE* to = &picture.bits[static_cast<size_t>(pixels_high - 1 - y) * stride];
    for (LONG x = 0; x < pixels_wide; ++x, from += 3, to += 3) {
      to[0] = from[2];
      to[1] = from[1];
      to[2] = from[0];
    }
  }
  return true;
}

}  // namespace kelo::layout
