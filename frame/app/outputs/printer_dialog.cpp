/*
 * Shows a print or page set-up dialog around a single set of print data: the constructor fills it
 * from the kept printer settings, Properties replaces it with what the system dialog returns, and
 * OK writes it back. The option page is made on the way into ShowModal, not in the constructor, so
 * SetNoOptionsPage must be called before that. The page then takes over the placeholder's slot,
 * and its options travel through settings_ in both directions.
 */
#include "frame/app/outputs/printer_dialog.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>
#include <wx/translation.h>

#include "export/printer/printer_export_ids.h"
#include "frame/app/outputs/options_page.h"
#include "frame/app/outputs/printer_device_mode.h"

namespace kelo::app {
namespace {

constexpr int kBorder = 8;
const wxSize kPageSize(480, 200);

}  // namespace

CKeloPrintDialog::CKeloPrintDialog(bool setup_only, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxGetTranslation(setup_only ? "Page Setup" : "Print"),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      setup_only_(setup_only) {
  // Limits and selection start as the same span, 1 to 65535, so no page is cut off until the user
  // narrows it.
  data_.SetMinPage(kMinPage);
  data_.SetMaxPage(kMaxPage);
  data_.SetFromPage(kMinPage);
  data_.SetToPage(kMaxPage);
  LoadPrinterSettings(data_.GetPrintData());

  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* printer = new wxBoxSizer(wxHORIZONTAL);
  printer_name_ = new wxStaticText(this, kIdPrinterName, wxString());
  printer->Add(printer_name_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
  printer->Add(new wxButton(this, kIdProperties, wxGetStockLabel(wxID_PROPERTIES)), 0);
  column->Add(printer, 0, wxEXPAND | wxALL, kBorder);
  placeholder_ = new wxPanel(this, kIdPlaceholder, wxDefaultPosition, FromDIP(kPageSize));
  column->Add(placeholder_, 1, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kBorder);
  SetSizerAndFit(column);
  ShowPrinterName();

  Bind(wxEVT_BUTTON, &CKeloPrintDialog::OnProperties, this, kIdProperties);
  Bind(wxEVT_BUTTON, &CKeloPrintDialog::OnOk, this, wxID_OK);
}

// The page goes while its parent window still exists; the base class takes down the other children
// after this body.
CKeloPrintDialog::~CKeloPrintDialog() { page_.Destroy(); }

int CKeloPrintDialog::ShowModal() {
  MakeOptionsPage();
  // Without a page the dialog holds the printer alone.
  if (placeholder_) {
    placeholder_->Hide();
    Fit();
  }
  return wxDialog::ShowModal();
}

void CKeloPrintDialog::MakeOptionsPage() {
  // A second ShowModal ends here and keeps the page it has, with what the user entered.
  if (no_options_page_ || page_.IsCreated() || !placeholder_) return;
  if (FAILED(CreateOptionsPage(kelo::printer::kGuiExportPrinter, this, kIdPlaceholder, page_))) return;
  wxWindow* window = page_.GetWindow();
  // The page stands where the placeholder stood.
  GetSizer()->Replace(placeholder_, window);
  // The sizer slot already belongs to the page, so the old window can go. The null pointer then
  // tells ShowModal that a page stands.
  placeholder_->Destroy();
  placeholder_ = nullptr;
  wxSize size = FromDIP(kPageSize);
  // Each direction takes the larger value: at normal scale a best size of 500 by 150 gives 500 by
  // 200.
  size.IncTo(window->GetBestSize());
  window->SetMinSize(size);
  Layout();
  Fit();
  // The printer's kept options, else the defaults (LoadForPrinter makes
  // them first).
  if (!settings_.GetStorage().IsValid()) settings_.LoadForPrinter(DeviceModeOf(data_.GetPrintData()));
  // Options put in through GetOutputSettings before ShowModal reach the page unchanged, since the
  // profile is asked only when no storage is held.
  settings_.LoadIntoPage(page_.GetControl());
}

void CKeloPrintDialog::ShowPrinterName() {
  const wxString name = data_.GetPrintData().GetPrinterName();
  printer_name_->SetLabel(name.empty() ? wxGetTranslation("Default printer") : name);
}

void CKeloPrintDialog::OnProperties(wxCommandEvent&) {
  if (setup_only_) {
    wxPageSetupDialogData setup(data_.GetPrintData());
    wxPageSetupDialog dialog(this, &setup);
    if (dialog.ShowModal() != wxID_OK) return;
    data_.SetPrintData(dialog.GetPageSetupDialogData().GetPrintData());
  } else {
    wxPrintDialog dialog(this, &data_);
    if (dialog.ShowModal() != wxID_OK) return;
    data_ = dialog.GetPrintDialogData();
  }
  // Only the name is refreshed. The page keeps its options, and OK stores them under the printer
  // chosen here.
  ShowPrinterName();
}

void CKeloPrintDialog::OnOk(wxCommandEvent& event) {
  if (page_.IsCreated() && page_.GetWindow()) {
    settings_.SaveFromPage(page_.GetControl());
    settings_.SaveForPrinter(DeviceModeOf(data_.GetPrintData()));
  }
  SavePrinterSettings(data_.GetPrintData());
  // Without Skip the dialog's own OK handling would not run and the dialog would stay open.
  event.Skip();
}

}  // namespace kelo::app
