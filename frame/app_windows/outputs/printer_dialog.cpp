/*
 * Lets the user choose where a job goes, a printer or a file, with an option page below where one
 * can be made. The constructor presets the data from the kept printer settings and fills the list;
 * ShowModal makes the page and fills the list again, as does each callback of the printer list.
 * destinations_ and the choice control run in step, index for index, and an empty name stands for
 * the file. The chosen destination enters data_ only in OnOk, which then saves the settings.
 */
#include "frame/app_windows/outputs/printer_dialog.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/printdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stockitem.h>

#include <algorithm>

#include "export/printer/printer_export_ids.h"
#include "frame/app_windows/outputs/options_page.h"
#include "frame/app_windows/outputs/printer_device_mode.h"
#include "kits/companion/printing/window_text.h"
#include "platform/ui/translation.h"

namespace kelo::app {
namespace {

constexpr int kBorder = 8;
const wxSize kPageSize(480, 200);
constexpr UINT kStrPrinter = 4510;
constexpr UINT kStrToFile = 4511;
constexpr UINT kStrNoPrinter = 4512;

wxString Text(UINT id) {
  CString text;
  text.LoadString(id);
  return ToWx(text);
}

}  // namespace

CKeloPrintDialog::CKeloPrintDialog(bool setup_only, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, kelo::ui::Tr(setup_only ? "Page Setup" : "Print"),
               wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      setup_only_(setup_only) {
  data_.SetMinPage(kMinPage);
  data_.SetMaxPage(kMaxPage);
  data_.SetFromPage(kMinPage);
  data_.SetToPage(kMaxPage);
  // Must come before the list is filled, since StartingDestination looks for the printer name
  // loaded here.
  LoadPrinterSettings(data_.GetPrintData());

  auto* column = new wxBoxSizer(wxVERTICAL);
  auto* printer = new wxBoxSizer(wxHORIZONTAL);
  printer->Add(new wxStaticText(this, wxID_ANY, Text(kStrPrinter)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
  destination_ = new wxChoice(this, kIdPrinter);
  printer->Add(destination_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kBorder);
  printer->Add(new wxButton(this, kIdProperties, wxGetStockLabel(wxID_PROPERTIES)), 0);
  column->Add(printer, 0, wxEXPAND | wxALL, kBorder);
  no_printer_ = new wxStaticText(this, kIdNoPrinter, Text(kStrNoPrinter));
  column->Add(no_printer_, 0, wxLEFT | wxRIGHT | wxBOTTOM, kBorder);
  placeholder_ = new wxPanel(this, kIdPlaceholder, wxDefaultPosition, FromDIP(kPageSize));
  column->Add(placeholder_, 1, wxEXPAND | wxLEFT | wxRIGHT, kBorder);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, kBorder);
  SetSizerAndFit(column);

  Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { chosen_by_user_ = true; }, kIdPrinter);
  Bind(wxEVT_BUTTON, &CKeloPrintDialog::OnProperties, this, kIdProperties);
  Bind(wxEVT_BUTTON, &CKeloPrintDialog::OnOk, this, wxID_OK);
  printers_ = std::make_unique<CPrinterList>([this] { ShowDestinations(); });
  ShowDestinations();
}

CKeloPrintDialog::~CKeloPrintDialog() {
  // The list's callback holds this dialog and refills its controls, so the list goes first, while
  // they still exist.
  printers_.reset();
  page_.Destroy();
}

int CKeloPrintDialog::ShowModal() {
  MakeOptionsPage();
  // Without a page the dialog holds the destination alone.
  if (placeholder_) placeholder_->Hide();
  // The job decides whether a file is offered.
  ShowDestinations();
  return wxDialog::ShowModal();
}

void CKeloPrintDialog::MakeOptionsPage() {
  // A page made by an earlier call is kept, and when creation fails the placeholder stays for
  // ShowModal to hide.
  if (no_options_page_ || page_.IsCreated() || !placeholder_) return;
  if (FAILED(CreateOptionsPage(kelo::printer::kGuiExportPrinter, this, kIdPlaceholder, page_))) return;
  wxWindow* window = page_.GetWindow();
  // The page stands where the placeholder stood.
  GetSizer()->Replace(placeholder_, window);
  // Destroyed only after the sizer has let go of it; the null pointer tells ShowModal that a page
  // is there.
  placeholder_->Destroy();
  placeholder_ = nullptr;
  wxSize size = FromDIP(kPageSize);
  size.IncTo(window->GetBestSize());
  window->SetMinSize(size);
  // The printer's kept options, else the defaults (LoadForPrinter makes
  // them first).
  if (!settings_.GetStorage().IsValid()) settings_.LoadForPrinter(DeviceModeOf(data_.GetPrintData()));
  settings_.LoadIntoPage(page_.GetControl());
}

void CKeloPrintDialog::ShowDestinations() {
  const int shown = destination_->GetSelection();
  // The selection is an index into the old list, so its name is read before destinations_ is
  // cleared.
  const std::string was = shown != wxNOT_FOUND ? destinations_[static_cast<size_t>(shown)] : std::string();
  // Tells a selected file entry from no selection at all, as `was` is empty in both cases.
  const bool was_file = shown != wxNOT_FOUND && was.empty();

  // The printer last confirmed stays offered while the system does not
  // list it (yet): it may be off or still coming.
  destinations_.clear();
  const std::string kept = data_.GetPrintData().GetPrinterName().utf8_string();
  if (!kept.empty() && !printers_->Find(kept)) destinations_.push_back(kept);
  for (const CPrinterList::Printer& printer : printers_->GetPrinters())
    if (!printer.is_virtual) destinations_.push_back(printer.name);
  // The empty name appended here is the file's entry, always the last one.
  if (data_.GetEnablePrintToFile()) destinations_.emplace_back();

  destination_->Clear();
  for (const std::string& name : destinations_)
    destination_->Append(name.empty() ? Text(kStrToFile) : wxString::FromUTF8(name));
  int selection = StartingDestination();
  // A choice the user made is followed by name, not by index: if the second printer was chosen and
  // a new one is listed before it, the selection moves from 1 to 2. If the chosen entry is gone,
  // the starting destination stands.
  if (chosen_by_user_) {
    const auto kept_choice = std::find_if(destinations_.begin(), destinations_.end(), [&](const std::string& name) {
      return name == was && name.empty() == was_file;
    });
    if (kept_choice != destinations_.end()) selection = static_cast<int>(kept_choice - destinations_.begin());
  }
  if (selection != wxNOT_FOUND) destination_->SetSelection(selection);
  // The notice waits until the list is complete, so it does not appear while printers are still
  // being found.
  no_printer_->Show(printers_->IsComplete() && !printers_->HasRealPrinter());
  // A set-up keeps the page settings also where there is no printer.
  if (wxWindow* ok = FindWindow(wxID_OK)) ok->Enable(setup_only_ || !destinations_.empty());
  Layout();
  Fit();
}

// The printer confirmed last, else the system's default, else its first,
// else the file.
int CKeloPrintDialog::StartingDestination() {
  const std::string kept = data_.GetPrintData().GetPrinterName().utf8_string();
  const CPrinterList::Printer* fallback = printers_->Find(std::string());
  for (const std::string& wanted : {kept, fallback ? fallback->name : std::string()}) {
    // An empty name would match the file's entry and select it ahead of a real printer.
    if (wanted.empty()) continue;
    const auto found = std::find(destinations_.begin(), destinations_.end(), wanted);
    if (found != destinations_.end()) return static_cast<int>(found - destinations_.begin());
  }
  return destinations_.empty() ? wxNOT_FOUND : 0;
}

void CKeloPrintDialog::OnProperties(wxCommandEvent&) {
  // The page set-up changes the paper and its orientation, not the printer.
  const wxString printer = data_.GetPrintData().GetPrinterName();
  wxPageSetupDialogData setup(data_.GetPrintData());
  wxPageSetupDialog dialog(this, &setup);
  if (dialog.ShowModal() != wxID_OK) return;
  data_.SetPrintData(dialog.GetPageSetupDialogData().GetPrintData());
  data_.GetPrintData().SetPrinterName(printer);
}

void CKeloPrintDialog::OnOk(wxCommandEvent& event) {
  const int chosen = destination_->GetSelection();
  // Without a destination a print dialog stays open: returning without Skip ends the event here.
  if (chosen == wxNOT_FOUND && !setup_only_) return;
  if (chosen != wxNOT_FOUND) {
    const std::string& destination = destinations_[static_cast<size_t>(chosen)];
    data_.SetPrintToFile(destination.empty());
    // When the file is chosen the printer name stays as it was, so the settings below are still
    // kept under that printer.
    if (!destination.empty()) data_.GetPrintData().SetPrinterName(wxString::FromUTF8(destination));
  }
  if (page_.IsCreated() && page_.GetWindow()) {
    settings_.SaveFromPage(page_.GetControl());
    // Comes after the printer name is set, so the page's options are stored for the printer just
    // chosen and not for the former one.
    settings_.SaveForPrinter(DeviceModeOf(data_.GetPrintData()));
  }
  SavePrinterSettings(data_.GetPrintData());
  // Passes the click on to wxDialog's own OK handling, which closes the dialog with wxID_OK.
  event.Skip();
}

}  // namespace kelo::app
