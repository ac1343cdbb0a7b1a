// The drawing and editor placement of the row base, apart from its model.
#include <wx/dc.h>
#include <wx/window.h>

#include "views/option_tree/option_tree.h"
#include "views/option_tree/option_tree_item.h"
#include "views/option_tree/option_tree_wx.h"

namespace kelo::views::option_tree {

void COptionTreeItem::DrawValue(wxDC& dc, const OptionRect& rect) {
  wxWindow* editor = GetEditorWindow();
  if (editor && editor->IsShown()) return;
  if (!tree_) return;
  if (editor) PlaceEditor(editor);
  dc.SetFont(OptionTreeFont(kFontNormal));
  dc.SetTextForeground(ToWxColour(GetColor(read_only_ || !tree_->IsEnabled() ? 8 : 5)));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  DrawValueText(dc, rect);
}

void COptionTreeItem::DrawValueText(wxDC& dc, const OptionRect& rect) {
  const wxString text = FromUtf8(GetValueText());
  if (text.empty()) return;
  const wxRect area = ToWxRect(rect);
  wxCoord width = 0;
  wxCoord height = 0;
  dc.GetMultiLineTextExtent(text, &width, &height);
  if (multi_line_) {
    dc.DrawText(text, area.GetLeftTop());
  } else {
    dc.DrawLabel(text, area, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
  }
  truncation_ = (width > area.width || height > area.height) ? truncation_ | kValueTruncated
                                                             : truncation_ & ~kValueTruncated;
}

void COptionTreeItem::PlaceEditor(wxWindow* window) const {
  if (!window) return;
  // A row the list has not laid out yet has no place (the toolkit refuses a
  // negative size); its editor is placed once the row is laid out.
  const wxRect place = ToWxRect(GetEditorRect());
  if (place.width < 0 || place.height < 0) return;
  window->SetSize(place);
}

void COptionTreeItem::FollowEditor(wxWindow* window) const {
  if (!window) return;
  PlaceEditor(window);
  if (!active_) window->Hide();
}

}  // namespace kelo::views::option_tree
