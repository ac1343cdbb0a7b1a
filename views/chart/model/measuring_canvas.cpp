#include "views/chart/model/measuring_canvas.h"

namespace kelo::chart {

// The other canvas measures in this canvas's font and puts its own back.
CSize CMeasuringCanvas::MeasureText(const char* text, std::size_t length) {
  LOGFONT own = other_.GetFont();
  other_.SetFont(GetFont());
  CSize size = other_.MeasureText(text, length);
  other_.SetFont(own);
  return size;
}

CTextMetrics CMeasuringCanvas::GetTextMetrics() {
  LOGFONT own = other_.GetFont();
  other_.SetFont(GetFont());
  CTextMetrics metrics = other_.GetTextMetrics();
  other_.SetFont(own);
  return metrics;
}

}  // namespace kelo::chart
