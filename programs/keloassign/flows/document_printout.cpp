#include "programs/keloassign/flows/document_printout.h"

#include <wx/html/htmprint.h>

namespace kelo::assign {
namespace {

constexpr float kMarginMm = 25;
constexpr float kSpacingMm = 5;
constexpr int kFontSize = 10;

// The print job's paper draws a font of n points n points high: the
// printout must not scale the type again by the printer's resolution over
// the screen's, or the pages hold a few giant letters.
class CDocumentPrintout : public wxHtmlPrintout {
 public:
  using wxHtmlPrintout::wxHtmlPrintout;
  void OnPreparePrinting() override {
    int x = 0;
    int y = 0;
    GetPPIPrinter(&x, &y);
    SetPPIScreen(x, y);
    wxHtmlPrintout::OnPreparePrinting();
  }
};

}  // namespace

std::unique_ptr<wxHtmlPrintout> MakeDocumentPrintout(const HtmlDocument& document, const wxString& title) {
  auto printout = std::make_unique<CDocumentPrintout>(title);
  printout->SetMargins(kMarginMm, kMarginMm, kMarginMm, kMarginMm, kSpacingMm);
  printout->SetStandardFonts(kFontSize, "Arial", "Courier New");
  printout->SetHeader(wxString::FromUTF8(document.header), wxPAGE_ALL);
  printout->SetFooter(wxString::FromUTF8(document.footer), wxPAGE_ALL);
  printout->SetHtmlText(wxString::FromUTF8(document.body));
  return printout;
}

}  // namespace kelo::assign
