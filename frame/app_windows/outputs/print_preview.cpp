#include "frame/app_windows/outputs/print_preview.h"

#include <wx/display.h>

#include <algorithm>
#include <iterator>

#include "kits/companion/printing/print_job.h"

namespace kelo::app {
namespace {

// The share of the screen a preview takes and the zooms it offers, the
// largest first; the page keeps a margin around it.
constexpr double kPreviewScreenShare = 0.9;
constexpr int kPreviewZooms[] = {200, 150, 120, 110, 100, 95, 90, 85, 80, 75, 70, 65, 60, 55, 50,
                                 45,  40,  35,  30,  25,  20, 15, 10};
constexpr int kPreviewMargin = 40;
constexpr double kMillimetresPerInch = 25.4;

// Takes most of the screen and the largest zoom that shows the whole page.
void ShowWholePage(wxPreviewFrame& frame, const PrintPaper& paper) {
  const wxRect screen = wxDisplay(&frame).GetClientArea();
  frame.SetSize(wxSize(static_cast<int>(screen.width * kPreviewScreenShare),
                       static_cast<int>(screen.height * kPreviewScreenShare)));
  frame.CentreOnScreen();
  frame.Layout();
  wxPreviewControlBar* bar = frame.GetControlBar();
  wxPrintPreviewBase* preview = bar ? bar->GetPrintPreview() : nullptr;
  wxWindow* canvas = preview ? preview->GetCanvas() : nullptr;
  if (!canvas) return;
  // At 100 % the page is as large on the screen as on paper.
  const wxSize ppi = wxGetDisplayPPI();
  const double page_width = paper.width_mm / kMillimetresPerInch * ppi.x;
  const double page_height = paper.height_mm / kMillimetresPerInch * ppi.y;
  const wxSize room = canvas->GetClientSize() - wxSize(2 * kPreviewMargin, 2 * kPreviewMargin);
  const double fits = 100.0 * std::min(room.x / page_width, room.y / page_height);
  int zoom = kPreviewZooms[std::size(kPreviewZooms) - 1];
  for (int offered : kPreviewZooms)
    if (offered <= fits) {
      zoom = offered;
      break;
    }
  preview->SetZoom(zoom);
  bar->SetZoomControl(zoom);
}

}  // namespace

bool ShowPrintPreview(wxWindow* owner, std::unique_ptr<wxPrintout> shown, std::unique_ptr<wxPrintout> printed,
                      wxPrintData& data, const wxString& title) {
  auto* preview = new wxPrintPreview(shown.release(), printed.release(), &data);
  if (!preview->IsOk()) {
    delete preview;
    return false;
  }
  auto* frame = new wxPreviewFrame(preview, owner ? wxGetTopLevelParent(owner) : nullptr, title);
  frame->Initialize();
  ShowWholePage(*frame, PrintPaperOf(data));
  frame->Show();
  // Shown alone, the window manager leaves it behind the main window's
  // focus.
  frame->Raise();
  return true;
}

}  // namespace kelo::app
