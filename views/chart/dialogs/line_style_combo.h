// CLineStyleCombo: a drop-down list of the five pen styles (solid, dash,
// dot, dash-dot, dash-dot-dot), each entry drawn as a line in its style;
// the selection is the style. It reports a choice as wxEVT_COMBOBOX.
#pragma once

#include <wx/odcombo.h>

namespace kelo::chart {

class CLineStyleCombo : public wxOwnerDrawnComboBox {
 public:
  static constexpr int kStyleCount = 5;
  static constexpr int kItemHeight = 16;

  CLineStyleCombo(wxWindow* parent, int id);

  void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
  wxCoord OnMeasureItem(size_t item) const override;
  wxCoord OnMeasureItemWidth(size_t item) const override;
};

}  // namespace kelo::chart
