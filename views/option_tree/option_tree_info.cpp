#include "views/option_tree/option_tree_info.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>

#include "views/option_tree/option_tree.h"
#include "views/option_tree/option_tree_wx.h"

namespace kelo::views::option_tree {

COptionTreeInfo::COptionTreeInfo(wxWindow* parent, COptionTree& tree)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), tree_(tree) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &COptionTreeInfo::OnPaint, this);
}

std::pair<std::string, std::string> COptionTreeInfo::GetShownTexts() const {
  if (COptionTreeItem* selected = tree_.GetSelection()) return {selected->GetLabel(), selected->GetInfoText()};
  if (tree_.GetOptions() & kOptionInfoPlaceholder) return {kNoSelectionTitle, kNoSelectionText};
  return {};
}

void COptionTreeInfo::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  wxRect area = GetClientRect();
  dc.SetBrush(wxBrush(SystemWx(SystemColour::kBtnFace)));
  dc.SetPen(wxPen(SystemWx(SystemColour::kBtnShadow)));
  dc.DrawRectangle(area);
  area.Deflate(4);
  dc.SetTextForeground(SystemWx(tree_.IsEnabled() ? SystemColour::kBtnText : SystemColour::kGrayText));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const auto [title, text] = GetShownTexts();
  if (!(options_ & kHideTitle)) {
    dc.SetFont(OptionTreeFont(kFontBold));
    const wxString shown = FromUtf8(title);
    dc.DrawText(shown, area.GetLeftTop());
    const int height = dc.GetTextExtent(shown.empty() ? wxString("X") : shown).y;
    area.y += height;
    area.height -= height;
  }
  dc.SetFont(OptionTreeFont(kFontNormal));
  // Word-wrapped into the remaining area.
  wxString wrapped;
  wxString line;
  for (const wxString& word : wxSplit(FromUtf8(text), ' ')) {
    const wxString candidate = line.empty() ? word : line + " " + word;
    if (!line.empty() && dc.GetTextExtent(candidate).x > area.width) {
      wrapped += line + "\n";
      line = word;
    } else {
      line = candidate;
    }
  }
  wrapped += line;
  dc.DrawText(wrapped, area.GetLeftTop());
}

}  // namespace kelo::views::option_tree
