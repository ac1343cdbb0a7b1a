// CPrintProcessDc: the print process of the printer export. It builds the
// printout of a record from the shared segments and stages, the printer
// options deciding which sections of a process record are printed and
// whether in colour, and draws single pages on the device context that the
// caller's print job hands in (DrawPage), sizing the page unit and the
// fonts from the page in device units.
//
// The layout stays between the pages: a page can be drawn again and gives
// the same page. Embedded in and owned by its export object; runs on the
// caller's thread; Idle does nothing (no message is dispatched while a page
// is laid out).
#pragma once

#include "export/layout/print_process.h"
#include "export/printer/settings.h"
#include "export/stages/print_chart_source_view.h"
#include "export/stages/print_resources.h"

class wxDC;

namespace kelo::printer {

// Captions by kind (1 to 12) in the module's texts.
inline constexpr LONG kCaptionIds[] = {2100, 2200, 2300, 2500, 3000, 3001, 1010, 3003, 4000, 4001, 1000, 1015};

class CPrintProcessDc : public kelo::layout::CPrintProcess {
 public:
  CPrintProcessDc();
  ~CPrintProcessDc() override = default;

  // The base binding, then the printer options from the job storage's
  // output options (their child named by its class), then the stages for
  // the bound record's kind. False only when the base binding fails.
  bool SetSettings(IUnknown* object) override;
  bool IsMonochrome() override { return !settings_.print_in_colour; }
  CString GetCaption(kelo::layout::PrintCaption kind) override;
  // "em", "Padding" and the five fonts for the page's size.
  bool PreparePage(ULONG page, kelo::layout::CRenderTarget* target,
                   const kelo::layout::CRenderRectangle& rectangle) override;

  // Lays out and draws one page on the context through a target of its
  // own; the page's result word.
  LONG DrawPage(ULONG page, wxDC* dc, const kelo::layout::CRenderRectangle& rectangle);

  const CSettings& GetPrinterSettings() const { return settings_; }

 private:
  void BuildStages();

  CSettings settings_;
  kelo::corelib::CManagedObjectPtr<kelo::layout::CPrintResources> resources_;
  kelo::corelib::CManagedObjectPtr<kelo::layout::CPrintChartSourceView> chart_source_;
};

}  // namespace kelo::printer
