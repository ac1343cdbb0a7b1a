#include "kits/companion/printing/print_document.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>
#include <pango/pangocairo.h>
#include <wx/dcgraph.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

#include <cctype>
#include <cmath>
#include <memory>

namespace kelo::app {
namespace {

constexpr double kPointsPerInch = 72.0;
constexpr double kMillimetresPerInch = 25.4;
// The probe that measures the toolkit's text against Pango's own points.
constexpr double kProbePoints = 100.0;
constexpr char kProbeText[] = "Hg";

// The height of the probe in the context's units, and in points at 72
// dots per inch: their ratio is how many units the toolkit gives a point
// of a font, which follows the desktop's font resolution and not the
// context's transformation.
double TextUnitsPerPoint(wxGraphicsContext& context) {
  const wxFont probe{wxFontInfo(kProbePoints)};
  context.SetFont(probe, *wxBLACK);
  double width = 0, height = 0, descent = 0, leading = 0;
  context.GetTextExtent(kProbeText, &width, &height, &descent, &leading);

  PangoContext* points = pango_font_map_create_context(pango_cairo_font_map_get_default());
  pango_cairo_context_set_resolution(points, kPointsPerInch);
  PangoLayout* layout = pango_layout_new(points);
  pango_layout_set_font_description(layout, probe.GetNativeFontInfo()->description);
  pango_layout_set_text(layout, kProbeText, -1);
  PangoRectangle logical{};
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  g_object_unref(points);
  const double probe_points = static_cast<double>(logical.height) / PANGO_SCALE;
  return height > 0 && probe_points > 0 ? height / probe_points : 1.0;
}

// A graphics context's device context on one paper: its size and
// resolution are the paper's, and each font it is given is drawn scaled,
// so that a font of n points is n points high on paper. Callers see the
// fonts they gave.
class CPaperDcImpl : public wxGCDCImpl {
 public:
  CPaperDcImpl(wxDC* owner, wxGraphicsContext* context, const PrintPaper& paper, double font_scale)
      : wxGCDCImpl(owner, context), paper_(paper), dots_(paper.GetDots()), font_scale_(font_scale) {
    // What a printer's context starts with; a context made over cairo has
    // no pen, brush or font of its own and would draw nothing.
    SetPen(*wxBLACK_PEN);
    SetBrush(*wxWHITE_BRUSH);
    SetTextForeground(*wxBLACK);
    SetTextBackground(*wxWHITE);
    SetFont(*wxNORMAL_FONT);
  }

  wxSize GetPPI() const override { return wxSize(paper_.dots_per_inch, paper_.dots_per_inch); }
  void DoGetSize(int* width, int* height) const override {
    if (width) *width = dots_.x;
    if (height) *height = dots_.y;
  }
  void DoGetSizeMM(int* width, int* height) const override {
    if (width) *width = static_cast<int>(std::lround(paper_.width_mm));
    if (height) *height = static_cast<int>(std::lround(paper_.height_mm));
  }
  void SetFont(const wxFont& font) override {
    font_ = font;
    wxGCDCImpl::SetFont(Scaled(font));
  }
  const wxFont& GetFont() const override { return font_; }
  void DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent,
                       wxCoord* leading, const wxFont* font) const override {
    // The toolkit measures an empty text on a scaled context in the wrong
    // units; a line is as high whatever it holds.
    const wxString measured = text.empty() ? wxString(kProbeText) : text;
    const wxFont scaled = font ? Scaled(*font) : wxFont();
    wxGCDCImpl::DoGetTextExtent(measured, width, height, descent, leading, font ? &scaled : nullptr);
    if (text.empty() && width) *width = 0;
  }

 private:
  wxFont Scaled(const wxFont& font) const {
    if (!font.IsOk()) return font;
    wxFont scaled(font);
    scaled.SetFractionalPointSize(font.GetFractionalPointSize() * font_scale_);
    return scaled;
  }

  const PrintPaper paper_;
  const wxSize dots_;
  const double font_scale_;
  wxFont font_;
};

class CPaperDc : public wxDC {
 public:
  CPaperDc(wxGraphicsContext* context, const PrintPaper& paper, double font_scale)
      : wxDC(std::make_unique<CPaperDcImpl>(this, context, paper, font_scale).release()) {}  // the DC deletes it
};

}  // namespace

wxSize PrintPaper::GetDots() const {
  return wxSize(static_cast<int>(std::lround(width_mm / kMillimetresPerInch * dots_per_inch)),
                static_cast<int>(std::lround(height_mm / kMillimetresPerInch * dots_per_inch)));
}

wxSize PrintPaper::GetPoints() const {
  return wxSize(static_cast<int>(std::lround(width_mm / kMillimetresPerInch * kPointsPerInch)),
                static_cast<int>(std::lround(height_mm / kMillimetresPerInch * kPointsPerInch)));
}

struct CPrintDocument::Surface {
  cairo_surface_t* surface = nullptr;
  cairo_t* cairo = nullptr;

  ~Surface() {
    if (cairo) cairo_destroy(cairo);
    if (surface) {
      cairo_surface_finish(surface);
      cairo_surface_destroy(surface);
    }
  }
  bool IsOk() const {
    return surface && cairo && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
           cairo_status(cairo) == CAIRO_STATUS_SUCCESS;
  }
};

CPrintDocument::CPrintDocument(const std::string& path, PrintFormat format, const PrintPaper& paper)
    : paper_(paper), surface_(std::make_unique<Surface>()) {
  const wxSize points = paper.GetPoints();
  surface_->surface = format == PrintFormat::kPostScript
                          ? cairo_ps_surface_create(path.c_str(), points.x, points.y)
                          : cairo_pdf_surface_create(path.c_str(), points.x, points.y);
  surface_->cairo = cairo_create(surface_->surface);
  if (!surface_->IsOk() || paper.dots_per_inch <= 0) return;
  // One unit of the context is one dot.
  cairo_scale(surface_->cairo, kPointsPerInch / paper.dots_per_inch, kPointsPerInch / paper.dots_per_inch);
  wxGraphicsContext* context = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(surface_->cairo);
  if (!context) return;
  const double dots_per_point = paper.dots_per_inch / kPointsPerInch;
  dc_ = std::make_unique<CPaperDc>(context, paper, dots_per_point / TextUnitsPerPoint(*context));
}

CPrintDocument::~CPrintDocument() {
  // The context draws into the surface: it goes first.
  dc_.reset();
  surface_.reset();
}

bool CPrintDocument::IsOk() const { return dc_ && surface_->IsOk(); }

wxDC& CPrintDocument::GetDC() { return *dc_; }

void CPrintDocument::EndPage() {
  if (!IsOk()) return;
  cairo_show_page(surface_->cairo);
  ++pages_;
}

bool CPrintDocument::Finish() {
  const bool drawn = IsOk();
  dc_.reset();
  if (surface_->cairo) {
    cairo_destroy(surface_->cairo);
    surface_->cairo = nullptr;
  }
  if (!surface_->surface) return false;
  cairo_surface_finish(surface_->surface);
  const bool written = cairo_surface_status(surface_->surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface_->surface);
  surface_->surface = nullptr;
  return drawn && written;
}

PrintFormat PrintFormatOfFile(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  std::string extension = dot == std::string::npos ? std::string() : path.substr(dot + 1);
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension == "ps" ? PrintFormat::kPostScript : PrintFormat::kPdf;
}

}  // namespace kelo::app
