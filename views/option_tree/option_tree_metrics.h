// The option tree's metric table: sizes in pixels (pixel uses truncate
// toward zero).
#pragma once

namespace kelo::views::option_tree {

enum OptionMetric {
  kMetricInfoHeight = 0,
  kMetricRowHeight = 1,
  kMetricRowSpacing = 2,
  kMetricExpandBox = 3,
  kMetricMarginColumn = 5,
  kMetricIndent = 6,
  kMetricSplitterHalf = 7,
  kMetricExpandInset = 8,
  kMetricMultiLineHeight = 9,
  kMetricDropDownHeight = 10,
  kMetricCheckBox = 11,
  kMetricRadioMark = 12,
  kMetricRadioGap = 13,
  kMetricSwatch = 15,
  kMetricFontScale = 16,
};

inline constexpr double kOptionMetrics[] = {50, 18, 3, 9, 14, 16, 16, 5, 4, 44, 100, 12.2, 14.2, 2, 13, 12.2, 1};

// 0 for an index outside the table.
inline double GetOptionMetric(int index) {
  if (index < 0 || index >= static_cast<int>(sizeof(kOptionMetrics) / sizeof(kOptionMetrics[0]))) return 0;
  return kOptionMetrics[index];
}
inline int GetOptionMetricPixels(int index) { return static_cast<int>(GetOptionMetric(index)); }

}  // namespace kelo::views::option_tree
