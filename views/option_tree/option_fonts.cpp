#include "views/option_tree/option_fonts.h"

#include <wx/settings.h>

#include <memory>

#include "views/option_tree/option_tree_metrics.h"

namespace kelo::views::option_tree {

namespace {

// The program's one table and the number of trees that use it.
struct SharedFonts {
  std::unique_ptr<COptionFonts> table;
  int users = 0;
};

SharedFonts& Fonts() {
  static SharedFonts shared;
  return shared;
}

}  // namespace

wxFont COptionFonts::GetFont(int index) const {
  if (auto found = fonts_.find(index); found != fonts_.end()) return found->second;
  if (auto normal = fonts_.find(0); normal != fonts_.end()) return normal->second;
  return wxNullFont;
}

bool COptionFonts::SetFont(int index, const wxFont& font) {
  if (!font.IsOk()) return false;
  fonts_[index] = font;
  return true;
}

void COptionFonts::Create(bool use_stock_font, double scale) {
  fonts_.clear();
  wxFont normal = wxSystemSettings::GetFont(use_stock_font ? wxSYS_ANSI_VAR_FONT : wxSYS_DEFAULT_GUI_FONT);
  if (scale > 0 && scale != 1) normal.SetFractionalPointSize(normal.GetFractionalPointSize() * scale);
  wxFont underlined = normal;
  underlined.SetUnderlined(true);
  wxFont bold = normal;
  bold.SetUnderlined(false);
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  SetFont(0, normal);
  SetFont(1, bold);
  SetFont(2, underlined);
}

COptionFonts* COptionFonts::Shared() { return Fonts().table.get(); }

void COptionFonts::Acquire() {
  SharedFonts& shared = Fonts();
  if (shared.users++ == 0) {
    shared.table = std::make_unique<COptionFonts>();
    shared.table->Create(false, GetOptionMetric(kMetricFontScale));
  }
}

void COptionFonts::Release() {
  SharedFonts& shared = Fonts();
  if (shared.users > 0 && --shared.users == 0) shared.table.reset();
}

}  // namespace kelo::views::option_tree
