/*
 * Turns an HTML document into a PDF by letting the toolkit's HTML renderer draw on a cairo
 * surface. The body is laid out once to find its page breaks, because the footers need the total
 * number of pages before the first page is drawn. Everything goes into a hidden part file, which
 * gets its final name after cairo has closed it without an error. Drawing failures come back as
 * false and cairo's own through its status, and both end with the part file removed.
 */
#include "programs/keloassign/flows/document_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <unistd.h>

#include <wx/graphics.h>
// After the context header, which brings the setup the DC header needs.
#include <wx/dcgraph.h>
#include <wx/html/htmprint.h>

#include <memory>
#include <string>
#include <system_error>

#include "programs/keloassign/core/client_log.h"

namespace kelo::assign {
namespace {

// A4 in points; margins of 25 mm.
constexpr double kPageWidth = 595.0;
constexpr double kPageHeight = 842.0;
// 25 mm are 25 / 25.4 * 72 = 70.9 points, rounded up.
constexpr int kMargin = 71;
constexpr int kSpacing = 5;
// Header and footer have fixed heights, reserved on each page whatever they hold; the body gets
// what is left.
constexpr int kHeaderHeight = 240;
constexpr int kFooterHeight = 60;

// Owns both cairo handles and releases the context before the surface it draws on.
struct CairoPdf {
  cairo_surface_t* surface = nullptr;
  cairo_t* cairo = nullptr;
  ~CairoPdf() {
    if (cairo != nullptr) cairo_destroy(cairo);
    if (surface != nullptr) cairo_surface_destroy(surface);
  }
};

// The DC is set first because fonts and layout are measured with it, and the size before the text
// so that lines wrap at 595 - 2 * 71 = 453 points. The renderer keeps a pointer to the DC, which
// must outlive it.
std::unique_ptr<wxHtmlDCRenderer> Renderer(wxDC& dc, const std::string& html, int height) {
  auto renderer = std::make_unique<wxHtmlDCRenderer>();
  renderer->SetDC(&dc);
  renderer->SetStandardFonts(10, "Arial", "Courier New");
  renderer->SetSize(static_cast<int>(kPageWidth) - 2 * kMargin, height);
  renderer->SetHtmlText(wxString::FromUTF8(html));
  return renderer;
}

// The body's page starts, from the renderer's page breaks.
std::vector<int> PageStarts(const wxHtmlDCRenderer& body) {
  // The first page starts at 0, so an empty body still gets one page. A break at or past the total
  // height is dropped, or an empty page would follow. With breaks at 380 and 765 in a body 900
  // high, the starts are 0, 380 and 765.
  std::vector<int> starts = {0};
  for (int at = 0; (at = body.FindNextPageBreak(at)) != wxNOT_FOUND && at < body.GetTotalHeight();)
    starts.push_back(at);
  return starts;
}

bool DrawPages(cairo_t* cairo, const HtmlDocument& document) {
  wxGraphicsContext* context = wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cairo);
  if (context == nullptr) return false;
  // The DC owns the context.
  wxGCDC dc(context);
  // 842 - 142 - 240 - 60 - 10 leaves 390 points for the body.
  const int body_height = static_cast<int>(kPageHeight) - 2 * kMargin - kHeaderHeight - kFooterHeight - 2 * kSpacing;
  const std::unique_ptr<wxHtmlDCRenderer> body = Renderer(dc, document.body, body_height);
  const std::unique_ptr<wxHtmlDCRenderer> header = Renderer(dc, document.header, kHeaderHeight);
  const std::vector<int> starts = PageStarts(*body);
  const int pages = static_cast<int>(starts.size());
  // The DC ends each piece's clipping with a clip to its own size, which a
  // context over a PDF surface does not know: the surface's clip is reset.
  const auto render = [cairo](wxHtmlDCRenderer& piece, int y, int from = 0, int to = INT_MAX) {
    piece.Render(kMargin, y, from, to);
    cairo_reset_clip(cairo);
  };
  for (int page = 0; page < pages; ++page) {
    render(*header, kMargin);
    // A page ends where the next one starts; the last one runs to the end of the text.
    const int end = page + 1 < pages ? starts[page + 1] : INT_MAX;
    render(*body, kMargin + kHeaderHeight + kSpacing, starts[page], end);
    // The footer is laid out anew for each page because its text carries the page number; the
    // header is the same throughout.
    const std::unique_ptr<wxHtmlDCRenderer> footer =
        Renderer(dc, FooterOfPage(document.footer, page + 1, pages), kFooterHeight);
    render(*footer, static_cast<int>(kPageHeight) - kMargin - kFooterHeight);
    // Pending drawing must reach cairo before the page is closed, or it could land on the next
    // one.
    context->Flush();
    cairo_show_page(cairo);
  }
  return true;
}

// For 100 seconds the names tried are "KeloDoc-100.pdf", "KeloDoc-100-1.pdf", "KeloDoc-100-2.pdf"
// and so on.
std::filesystem::path UniqueName(const std::filesystem::path& folder, long seconds) {
  std::error_code error;
  for (int number = 0;; ++number) {
    const std::string name =
        "KeloDoc-" + std::to_string(seconds) + (number == 0 ? std::string() : "-" + std::to_string(number)) + ".pdf";
    if (!std::filesystem::exists(folder / name, error)) return folder / name;
  }
}

}  // namespace

std::optional<std::filesystem::path> WriteDocumentPdf(const std::filesystem::path& folder, const HtmlDocument& document,
                                                      long seconds) {
  // The process id keeps two running programs from writing the same part file. It lies in the
  // target folder, so the rename below stays within one directory.
  const std::filesystem::path part = folder / (".KeloDoc-" + std::to_string(::getpid()) + ".part");
  bool drawn = false;
  {
    CairoPdf pdf;
    pdf.surface = cairo_pdf_surface_create(part.c_str(), kPageWidth, kPageHeight);
    pdf.cairo = cairo_create(pdf.surface);
    // A surface that could not be created gives a context in an error state, so this one status
    // covers both calls.
    drawn = cairo_status(pdf.cairo) == CAIRO_STATUS_SUCCESS && DrawPages(pdf.cairo, document);
    // Finishing writes out the rest of the file. Write errors may show up only now, hence the
    // second status check.
    cairo_surface_finish(pdf.surface);
    drawn = drawn && cairo_surface_status(pdf.surface) == CAIRO_STATUS_SUCCESS;
  }
  std::error_code error;
  if (!drawn) {
    std::filesystem::remove(part, error);
    LogFailure("document " + part.string(), "not written whole");
    return std::nullopt;
  }
  const std::filesystem::path finished = UniqueName(folder, seconds);
  std::filesystem::rename(part, finished, error);
  if (error) {
    std::filesystem::remove(part, error);
    return std::nullopt;
  }
  return finished;
}

}  // namespace kelo::assign
