/*
 * Shows a read-only list whose entries hold empty texts and get their look from OnDrawItem alone,
 * which turns an entry's index into a pen and draws one line with it.
 */
#include "views/chart/dialogs/line_style_combo.h"

#include <wx/dc.h>
#include <wx/pen.h>
#include <wx/settings.h>

#include <iterator>

namespace kelo::chart {
namespace {

constexpr wxCoord kItemWidth = 100;
// Dash-dot-dot has no stock style: dash, gap, dot, gap, dot, gap.
const wxDash kDashDotDot[] = {6, 2, 1, 2, 1, 2};

wxPen PenOf(int style) {
  wxPen pen(*wxBLACK, 1);
  switch (style) {
    case 1: pen.SetStyle(wxPENSTYLE_LONG_DASH); break;
    case 2: pen.SetStyle(wxPENSTYLE_DOT); break;
    case 3: pen.SetStyle(wxPENSTYLE_DOT_DASH); break;
    case 4:
      pen.SetStyle(wxPENSTYLE_USER_DASH);
      // The pen keeps only a pointer to the dashes, so the array has to outlive it, as this
      // namespace-level one does.
      pen.SetDashes(static_cast<int>(std::size(kDashDotDot)), kDashDotDot);
      break;
    // Style 0 and unknown numbers are solid.
    default: pen.SetStyle(wxPENSTYLE_SOLID); break;
  }
  return pen;
}

}  // namespace

CLineStyleCombo::CLineStyleCombo(wxWindow* parent, int id)
    : wxOwnerDrawnComboBox(parent, id, wxEmptyString, wxDefaultPosition, wxSize(kItemWidth + 40, -1), 0, nullptr,
                           wxCB_READONLY) {
  for (int style = 0; style < kStyleCount; ++style) Append(wxString());
}

void CLineStyleCombo::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int) const {
  // The item can be wxNOT_FOUND, when the closed control has no selection; nothing is drawn then.
  if (item < 0 || item >= kStyleCount) return;
  wxPen pen = PenOf(item);
  if (!IsEnabled()) pen.SetColour(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
  dc.SetPen(pen);
  const wxCoord y = rect.y + rect.height / 2;
  dc.DrawLine(rect.x + 3, y, rect.x + rect.width - 3, y);
}

wxCoord CLineStyleCombo::OnMeasureItem(size_t) const { return kItemHeight; }
wxCoord CLineStyleCombo::OnMeasureItemWidth(size_t) const { return kItemWidth; }

}  // namespace kelo::chart
