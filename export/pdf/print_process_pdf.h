// CPrintProcessPdf: the print process of the PDF export. It builds the
// layout for the class of the record from the export settings, answers the
// page format, fonts and captions of the PDF output, keeps the security
// session that is to sign, and runs the document: every page into one PDF
// document, which is written to a temporary file beside the target and
// takes the target's name only once it is complete. The pages of a record
// whose release is not written say so in their title (text 1016 after
// 1006); only a held session adds a signature field.
//
// Owned (embedded) by its export object; one thread, the export's.
#pragma once

#include <string>

#include "platform/contracts/security_interfaces.h"
#include "export/layout/print_process.h"
#include "export/pdf/settings.h"
#include "export/pdf_writer/pdf_print_time.h"
#include "export/stages/print_resources.h"
#include "platform/com/com_ptr.h"

namespace kelo::pdf {
class CPdfDocument;
}  // namespace kelo::pdf

namespace kelo::exports::pdf {

// Landscape and portrait A4 in hundredths of an inch.
inline const layout::CRenderRectangle kLandscapePage{0, 0, 1169, 827};
inline const layout::CRenderRectangle kPortraitPage{0, 0, 827, 1169};

// What a document run came to.
struct PdfRunResult {
  // The result of the last page asked for (negative: it failed).
  LONG last_page_result = 0;
  ULONG pages = 0;
  // The target holds the complete document.
  bool written = false;
  // Why no file was written; empty when there was nothing to write to.
  std::string error;
};

class CPrintProcessPdf : public layout::CPrintProcess {
 public:
  CPrintProcessPdf();
  ~CPrintProcessPdf() override;

  // Binds the job storage, reads the settings from it (defaults when it has
  // none) and builds the layout anew for the bound record.
  bool SetSettings(IUnknown* object) override;
  bool IsMonochrome() override { return settings_.PrintInColour == 0; }
  CString GetCaption(layout::PrintCaption kind) override;
  // "em" and "Padding" from the page's size; the font styles once per target.
  bool PreparePage(ULONG page, layout::CRenderTarget* target, const layout::CRenderRectangle& rectangle) override;

  // Keeps the object's security session (none for null or an object
  // without one); a held session signs the document.
  void SetSecuritySession(IUnknown* object);

  // Lays out every page and, when the job storage names an output path,
  // writes the document there. An existing file at the path is replaced
  // only by a complete document; on every failure it stays as it was and no
  // other file is left behind.
  PdfRunResult Run();

  // The output path of the bound job storage; empty without one.
  std::string GetOutputPath() const;

 private:
  // The information dictionary and the XMP packet, with the one print time.
  bool WriteMetadata(kelo::pdf::CPdfDocument& document, const kelo::pdf::CPdfPrintTime& time);
  static bool AddFileIdentifier(kelo::pdf::CPdfDocument& document);

  CSettings settings_;
  CComPtr<kelo::security::ISecuritySession> session_;
  // Portrait pages only for an evidence of training.
  bool landscape_ = true;
  kelo::corelib::CManagedObjectPtr<layout::CPrintResources> resources_;
};

}  // namespace kelo::exports::pdf
