// The print job of a printout, as a print dialog's data choose it: the
// pages are laid out at once, on the paper and in the orientation of the
// data, into the file it names (PDF, or PostScript for a name ending in
// ".ps") when it prints to a file, else into a document that the
// printing system's queue of the printer it names (empty: the system's
// default printer) takes in the background (print_spool.h).
//
// No events are handled while the pages are laid out, so nothing can
// close a window under the job; the printout must live until
// RunPrintJob returns, and nothing else of the caller is used after.
// GUI thread only.
#pragma once

#include <wx/cmndata.h>
#include <wx/string.h>

#include <functional>

#include "kits/companion/printing/print_document.h"
#include "platform/atl/cstring.h"

class wxPrintout;

namespace kelo::app {

// Tells the user what went wrong with a job.
using PrintReport = std::function<void(const CString& message)>;

// The paper, orientation and resolution a job's pages are laid out in.
PrintPaper PrintPaperOf(const wxPrintData& data);

// The page loop of the printing framework on a document: the pages the
// printout has, in the range it asks for. The number of pages printed;
// -1 when the printout refused to begin or a page failed.
int PrintPages(wxPrintout& printout, CPrintDocument& document);

// Prints the job. True when its pages are written into its file or
// handed to the printer's queue; false when the printout had no page (a
// job that prints nothing says nothing) or its file could not be
// written, which `report` is told at once. A printer's refusal, or its
// absence, reaches `report` later, from the event loop.
bool RunPrintJob(wxPrintout& printout, wxPrintDialogData data, const wxString& title, PrintReport report);

}  // namespace kelo::app
