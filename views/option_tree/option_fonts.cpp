/*
 * Keeps one font table for all option trees, counted by its users. The first Acquire builds the
 * table through Create, later ones only raise the count, and the Release that brings the count to
 * 0 destroys it. A pointer from Shared is therefore good only while some user still holds the
 * table.
 */
#include "views/option_tree/option_fonts.h"

#include <wx/fontenum.h>
#include <wx/intl.h>
#include <wx/settings.h>

#include <memory>

#include "views/option_tree/option_font_faces.h"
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

// Texts of the desktop in a Western script: the system's encoding is one
// of the Latin ones or Unicode.
bool IsWesternDesktop() {
  // An encoding that wx cannot determine arrives as wxFONTENCODING_SYSTEM and counts as Western
  // too.
  switch (wxLocale::GetSystemEncoding()) {
    case wxFONTENCODING_ISO8859_1:
    case wxFONTENCODING_ISO8859_15:
    case wxFONTENCODING_CP1252:
    case wxFONTENCODING_UTF8:
    case wxFONTENCODING_DEFAULT:
    case wxFONTENCODING_SYSTEM: return true;
    default: return false;
  }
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
  if (!use_stock_font) {
    const std::string face = TreeFace(IsWesternDesktop(), normal.GetFaceName().utf8_string(), [](const std::string& name) {
      return wxFontEnumerator::IsValidFacename(wxString::FromUTF8(name));
    });
    // An empty answer keeps the system's own face.
    if (!face.empty()) normal.SetFaceName(wxString::FromUTF8(face));
  }
  // Scaling comes before the copies below, so all three fonts share the size. 9 points at 1.5 give
  // 13.5; a scale of 0 or less is ignored.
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
  // The font scale is read only here, on the step from 0 to 1 users.
  if (shared.users++ == 0) {
    shared.table = std::make_unique<COptionFonts>();
    shared.table->Create(false, GetOptionMetric(kMetricFontScale));
  }
}

void COptionFonts::Release() {
  SharedFonts& shared = Fonts();
  // A surplus Release stops at 0, so the count cannot go negative and spoil the next Acquire.
  if (shared.users > 0 && --shared.users == 0) shared.table.reset();
}

}  // namespace kelo::views::option_tree
