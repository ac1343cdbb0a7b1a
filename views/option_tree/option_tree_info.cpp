#include "views/option_tree/option_tree_info.h"

#include <wx/bitmap.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/renderer.h>

#include <algorithm>

#include "views/option_tree/option_tree.h"
#include "views/option_tree/option_tree_wx.h"

namespace kelo::views::option_tree {
namespace {

// Between the pane's edge and its texts, on each side.
constexpr int kTextInset = 4;

// The text broken at spaces into lines no wider than `width` in the DC's
// font; a word wider than that stands alone on its line.
wxString WrapToWidth(wxDC& dc, const std::string& text, int width) {
  wxString wrapped;
  wxString line;
  for (const wxString& word : wxSplit(FromUtf8(text), ' ')) {
    const wxString candidate = line.empty() ? word : line + " " + word;
    if (!line.empty() && dc.GetTextExtent(candidate).x > width) {
      wrapped += line + "\n";
      line = word;
    } else {
      line = candidate;
    }
  }
  return wrapped + line;
}

// The height of the title line: that of a letter when the title is empty,
// so that the text starts at the same place for every row.
int TitleHeight(wxDC& dc, const wxString& title) {
  return dc.GetTextExtent(title.empty() ? wxString("X") : title).y;
}

}  // namespace

COptionTreeInfo::COptionTreeInfo(wxWindow* parent, COptionTree& tree)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxFULL_REPAINT_ON_RESIZE), tree_(tree) {
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &COptionTreeInfo::OnPaint, this);
}

void COptionTreeInfo::SetOptions(unsigned options) {
  options_ = options;
  fitted_heights_.clear();
}

std::pair<std::string, std::string> COptionTreeInfo::GetShownTexts() const {
  if (COptionTreeItem* selected = tree_.GetSelection()) return {selected->GetLabel(), selected->GetInfoText()};
  if (tree_.GetOptions() & kOptionInfoPlaceholder) return {kNoSelectionTitle, kNoSelectionText};
  return {};
}

int COptionTreeInfo::GetFittingHeight(int width) {
  if (width != fitted_width_) {
    fitted_heights_.clear();
    fitted_width_ = width;
  }
  // Measured off the screen, in the fonts the pane paints with, so that a
  // pane not shown yet is measured as well.
  wxBitmap surface(1, 1);
  wxMemoryDC dc(surface);
  const bool with_title = !(options_ & kHideTitle);
  int height = 0;
  auto fit = [&](const std::string& title, const std::string& text) {
    auto key = std::make_pair(with_title ? title : std::string(), text);
    auto known = fitted_heights_.find(key);
    if (known == fitted_heights_.end()) {
      known = fitted_heights_.emplace(key, HeightOf(dc, key.first, text, width)).first;
    }
    height = std::max(height, known->second);
  };
  if (tree_.GetOptions() & kOptionInfoPlaceholder) fit(kNoSelectionTitle, kNoSelectionText);
  tree_.ForEachItem(&tree_.Root(), [&](COptionTreeItem& row) {
    fit(row.GetLabel(), row.GetInfoText());
    return true;
  });
  return height;
}

int COptionTreeInfo::HeightOf(wxDC& dc, const std::string& title, const std::string& text, int width) const {
  int height = 2 * kTextInset;
  if (!(options_ & kHideTitle)) {
    dc.SetFont(OptionTreeFont(kFontBold));
    height += TitleHeight(dc, FromUtf8(title));
  }
  if (text.empty()) return height;
  dc.SetFont(OptionTreeFont(kFontNormal));
  return height + dc.GetMultiLineTextExtent(WrapToWidth(dc, text, width - 2 * kTextInset)).y;
}

void COptionTreeInfo::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  wxRect area = GetClientRect();
  dc.SetBrush(wxBrush(SystemWx(SystemColour::kBtnFace)));
  dc.SetPen(wxPen(SystemWx(SystemColour::kBtnShadow)));
  dc.DrawRectangle(area);
  area.Deflate(kTextInset);
  dc.SetTextForeground(SystemWx(tree_.IsEnabled() ? SystemColour::kBtnText : SystemColour::kGrayText));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  const auto [title, text] = GetShownTexts();
  if (!(options_ & kHideTitle)) {
    dc.SetFont(OptionTreeFont(kFontBold));
    const wxString shown = FromUtf8(title);
    dc.DrawText(shown, area.GetLeftTop());
    const int height = TitleHeight(dc, shown);
    area.y += height;
    area.height -= height;
  }
  dc.SetFont(OptionTreeFont(kFontNormal));
  dc.DrawText(WrapToWidth(dc, text, area.width), area.GetLeftTop());
}

}  // namespace kelo::views::option_tree
