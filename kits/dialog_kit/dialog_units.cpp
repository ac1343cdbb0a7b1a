// The parts of the template builder that need the display: the font, its
// base units and the measuring of texts.
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/settings.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <vector>

#include "kits/dialog_kit/dynamic_dialog_template_ext.h"

namespace kelo::dialogs {
namespace {

constexpr char kDefaultFace[] = "MS Shell Dlg";
constexpr int kMaxFaceLength = 32;

bool HasDisplay() { return wxTheApp && wxTheApp->IsGUI(); }

// Runs `measure` with a device context that draws in `font`.
template <class Measure>
void WithFont(const wxFont& font, Measure measure) {
  wxBitmap bitmap(1, 1);
  wxMemoryDC dc(bitmap);
  dc.SetFont(font);
  measure(dc);
}

// The lines of the text when it is wrapped at `limit` pixels (no limit: at
// its line breaks only), each as its width; every line is one font height.
std::vector<int> WrappedLineWidths(wxDC& dc, const wxString& text, int limit) {
  std::vector<int> widths;
  wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
  while (lines.HasMoreTokens()) {
    const wxString line = lines.GetNextToken();
    if (limit <= 0) {
      widths.push_back(dc.GetTextExtent(line).x);
      continue;
    }
    wxString current;
    wxStringTokenizer words(line, " ", wxTOKEN_RET_EMPTY_ALL);
    while (words.HasMoreTokens()) {
      const wxString word = words.GetNextToken();
      const wxString candidate = current.empty() ? word : current + " " + word;
      if (!current.empty() && dc.GetTextExtent(candidate).x > limit) {
        widths.push_back(dc.GetTextExtent(current).x);
        current = word;
      } else {
        current = candidate;
      }
    }
    widths.push_back(dc.GetTextExtent(current).x);
  }
  if (widths.empty()) widths.push_back(0);
  return widths;
}

// Runs of blanks become one, then every blank a line break.
wxString OneWordPerLine(const wxString& text) {
  wxString result;
  bool blank = false;
  for (wxUniChar ch : text) {
    if (ch == ' ') {
      if (!blank) result += '\n';
      blank = true;
    } else {
      result += ch;
      blank = false;
    }
  }
  return result;
}

}  // namespace

wxFont CDynamicDialogTemplateExt::GetFont(bool bold) const {
  wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  if (face_ != kDefaultFace) {
    if (face_.GetLength() < kMaxFaceLength) font.SetFaceName(ToWx(face_));
    if (point_size_ > 0) font.SetPointSize(point_size_);
  }
  if (bold) font.SetWeight(wxFONTWEIGHT_BOLD);
  return font;
}

BaseUnits CDynamicDialogTemplateExt::GetBaseUnits() const {
  BaseUnits units;
  if (!HasDisplay()) return units;
  WithFont(GetFont(), [&](wxDC& dc) {
    const wxSize alphabet = dc.GetTextExtent("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ");
    const int height = dc.GetCharHeight();
    if (alphabet.x <= 0 || height <= 0) return;
    units.x = (alphabet.x / 26 + 1) / 2;
    units.y = height;
  });
  return units;
}

DialogSize CDynamicDialogTemplateExt::MeasureText(const CString& text, BaseUnits units, UINT flags,
                                                  int width_limit) const {
  if (!HasDisplay() || units.x <= 0 || units.y <= 0) return {};
  wxString measured = ToWx(text);
  if (flags & kMeasureMultiLine) measured = OneWordPerLine(measured);
  int width = 0, height = 0;
  WithFont(GetFont((flags & kMeasureBold) != 0), [&](wxDC& dc) {
    const int limit = width_limit > 0 ? UnitsToPixelsX(width_limit, units) : 0;
    const std::vector<int> lines = WrappedLineWidths(dc, measured, limit);
    width = *std::max_element(lines.begin(), lines.end());
    height = static_cast<int>(lines.size()) * dc.GetCharHeight();
  });
  DialogSize size = SizeOfPixels(width, height, units);
  if (flags & kMeasurePadding) {
    size.cx += units.x;
    size.cy += units.x;
  }
  if (flags & kMeasurePaddingX) size.cx += units.x;
  if (flags & kMeasureExtraLine) size.cy += GetMetric(0);
  return size;
}

}  // namespace kelo::dialogs
