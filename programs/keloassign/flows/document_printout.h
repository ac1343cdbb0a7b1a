// An HTML document as the toolkit's HTML printout lays it out for a print
// job (kits/companion/printing/print_job.h), whose paper
// scales type itself: header and footer on every page (the printout fills
// in the page fields), 25 mm margins, the body in 10-point type.
#pragma once

#include <wx/string.h>

#include <memory>

#include "programs/keloassign/flows/assignment_documents.h"

class wxHtmlPrintout;

namespace kelo::assign {

std::unique_ptr<wxHtmlPrintout> MakeDocumentPrintout(const HtmlDocument& document, const wxString& title);

}  // namespace kelo::assign
