// DisplayDescription: what a model shows of the display section and its
// chart. The model fills it (CDeviceBase::DescribeDisplay); the base writes
// it, each part with the id and look of kDisplayLayout in device_base.h.
#pragma once

#include <array>
#include <cstddef>

#include "platform/base/wintypes.h"

namespace kelo::devices {

// The parts, in the order they are written.
enum class DisplayPart : unsigned {
  kCaption,       // the display's caption
  kChartCaption,  // the chart's caption
  kChartBack,     // the chart's background colour
  kChartFore,     // the chart's foreground colour
  kChartGrid,     // the colour of the chart's grid
};
inline constexpr std::size_t kDisplayPartCount = static_cast<std::size_t>(DisplayPart::kChartGrid) + 1;

struct DisplayEntry {
  bool shown = false;
  UINT caption = 0;  // string id of the label; 0 leaves the name alone
};

class DisplayDescription {
 public:
  bool section = false;  // the display section; without it nothing is written
  bool chart = false;    // the chart section inside it; without it no chart part is

  DisplayEntry& operator[](DisplayPart part) { return parts_[static_cast<std::size_t>(part)]; }
  const DisplayEntry& operator[](DisplayPart part) const { return parts_[static_cast<std::size_t>(part)]; }

  void Show(DisplayPart part, UINT caption = 0) { (*this)[part] = {.shown = true, .caption = caption}; }
  // The section, its chart and every part, under the captions in part order.
  void ShowAll(const std::array<UINT, kDisplayPartCount>& captions) {
    section = true;
    chart = true;
    for (std::size_t part = 0; part < kDisplayPartCount; ++part) parts_[part] = {.shown = true, .caption = captions[part]};
  }

 private:
  std::array<DisplayEntry, kDisplayPartCount> parts_{};
};

}  // namespace kelo::devices
