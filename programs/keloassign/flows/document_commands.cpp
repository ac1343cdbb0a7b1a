// The frame's documents: what the page shown holds (the patient's charge
// grid, the where-used answer, the devalued list) written as a PDF into the
// private folder and opened with the desktop's viewer, or printed.
#include <wx/datetime.h>
#include <wx/html/htmprint.h>
#include <wx/listctrl.h>
#include <wx/log.h>
#include <wx/printdlg.h>
#include <wx/propgrid/propgrid.h>

#include <system_error>

#include "programs/keloassign/core/download_file.h"
#include "programs/keloassign/flows/assignment_documents.h"
#include "programs/keloassign/flows/document_pdf.h"
#include "programs/keloassign/flows/document_printout.h"
#include "programs/keloassign/window/client_frame.h"
#include "programs/keloassign/window/window_ids.h"
#include "kits/companion/launcher/program_launcher.h"
#include "kits/companion/printing/print_job.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::assign {
namespace {

using kelo::ui::TrUtf8;

// Boldness is read off the colours of the row's first cell: white text or the light blue
// background. A grid that paints its highlighted rows in other colours loses the bold type in the
// document as well.
bool IsBoldRow(const wxPGProperty& row) {
  const wxPGCell& cell = row.GetCell(0);
  return cell.GetFgCol() == wxColour("#FFFFFF") || cell.GetBgCol() == wxColour("#addbea");
}

// The blocks of a charge grid: one per category, its doctor and remark rows
// gathered apart when `people` is set.
std::vector<DocumentBlock> GridBlocks(const wxPropertyGrid& grid, bool people) {
  // Blocks and rows keep the order of the grid.
  std::vector<DocumentBlock> blocks;
  const wxPGProperty* root = grid.GetRoot();
  for (unsigned int at = 0; at < root->GetChildCount(); ++at) {
    const wxPGProperty* category = root->Item(at);
    // Rows that hang directly under the root belong to no block and are left out.
    if (!category->IsCategory()) continue;
    DocumentBlock block;
    // The heading comes from the category's name, not from its label, so whoever fills the grid
    // must put the date into the name.
    block.date = category->GetName().utf8_string();
    for (unsigned int child = 0; child < category->GetChildCount(); ++child) {
      const wxPGProperty* row = category->Item(child);
      const std::string value = row->GetValueAsString().utf8_string();
      // Rows are told apart by the prefix of their names, so "DOCTOR1" would count as a doctor row
      // too. Several such values are joined without a separator. With `people` unset they stay
      // ordinary rows with their labels.
      if (people && row->GetName().StartsWith("DOCTOR"))
        block.doctor += value;
      else if (people && row->GetName().StartsWith("REMARK"))
        block.remark += value;
      else
        block.rows.push_back({row->GetLabel().utf8_string(), value, IsBoldRow(*row)});
    }
    blocks.push_back(std::move(block));
  }
  return blocks;
}

}  // namespace

// The caller's settings are replaced on OK alone; a cancelled dialog leaves them as they were and
// returns false, which stops OnPrint before a printout is made.
bool ToolkitPrintDialog(wxWindow* parent, wxPrintDialogData& data) {
  wxPrintDialog dialog(parent, &data);
  if (dialog.ShowModal() != wxID_OK) return false;
  data = dialog.GetPrintDialogData();
  return true;
}

// Three pages have a document: the patient view, the devalued list and the where-used answer. On
// any other page the result is empty, and OnPdfPrint and OnPrint then do no more than return the
// focus to the scan field.
std::optional<HtmlDocument> CClientFrame::DocumentOfPage() const {
  std::error_code error;
  const std::filesystem::path banner = std::filesystem::path(start_.base_path) / "img" / "kelobanner.jpg";
  // The error_code overload keeps an unreadable path from throwing. Without the banner the logo
  // path is empty and the document is still made.
  const std::string logo = std::filesystem::is_regular_file(banner, error) ? banner.string() : std::string();
  const std::string printed_at = wxDateTime::Now().Format("%d.%m.%Y %H:%M:%S").utf8_string();
  if (page() == kPatientView) {
    auto* list = static_cast<wxListCtrl*>(FindWindow(ids::kPatientList));
    // The loop walks all selected rows and keeps the last one. With none selected it stays -1, and
    // the name and birth date are left empty while the charge grid is still written.
    long selected = -1;
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
      selected = row;
    const std::string patient = selected < 0 ? std::string() : list->GetItemText(selected, 0).utf8_string();
    const std::string birth = selected < 0 ? std::string() : list->GetItemText(selected, 1).utf8_string();
    return BatchAssignmentHtml(logo, patient, birth,
                               GridBlocks(*static_cast<wxPropertyGrid*>(FindWindow(ids::kChargeGrid)), true),
                               printed_at, TrUtf8);
  }
  if (page() == kDevalue)
    return DevaluationHtml(logo, GridBlocks(*static_cast<wxPropertyGrid*>(FindWindow(ids::kDevalueGrid)), false),
                           printed_at, TrUtf8);
  if (page() != kUsageVerification) return std::nullopt;
  std::vector<WhereUsedPatient> patients;
  // Patients are looked for from the fourth element on. One counts if it is nested data whose
  // first element is called "date"; the rest is skipped. The order of the tests matters: the
  // pointer is checked before Count, and Count before At(0) is dereferenced.
  for (std::size_t at = 3; at < where_used_.Count(); ++at) {
    const auto* nested = std::get_if<std::shared_ptr<const kelo::controller::CKeloData>>(&where_used_.At(at)->value);
    if (nested == nullptr || !*nested || (*nested)->Count() == 0 || (*nested)->At(0)->name != "date") continue;
    patients.push_back({(*nested)->GetValue("date"), (*nested)->GetValue("name"), (*nested)->GetValue("birth"),
                        (*nested)->GetValue("insurance")});
  }
  return WhereUsedHtml(logo, where_used_.GetValue("charge"), where_used_.GetValue("prog"), where_used_.GetValue("doc"),
                       patients, printed_at, TrUtf8);
}

// A missing folder and a failed write both leave `written` empty and so end in the same message.
// The viewer is started for a finished file only.
void CClientFrame::OnPdfPrint() {
  const std::optional<HtmlDocument> document = DocumentOfPage();
  if (document) {
    const std::optional<std::filesystem::path> folder = PrivateDownloadFolder();
    std::optional<std::filesystem::path> written;
    if (folder) {
      // A missing logo only leaves its place empty; the toolkit would say so
      // in a box of its own.
      const wxLogNull quiet;
      // The local time in seconds becomes part of the file name.
      written = WriteDocumentPdf(*folder, *document, wxGetLocalTime());
    }
    if (!written) {
      kelo::ui::ShowMessageBox(this, TrUtf8("Error: the document could not be written."), TrUtf8("Error"),
                               kelo::ui::MB_ICONERROR);
    } else {
      KeepWrittenDocument(*written);
      (void)kelo::app::CurrentProgramLauncher().StartCompanion("xdg-open", {written->string()});
    }
  }
  FocusScanField();
}

// The page's document is built before the dialog opens, so a page without one asks nothing.
void CClientFrame::OnPrint() {
  const std::optional<HtmlDocument> document = DocumentOfPage();
  wxPrintDialogData data;
  // Selection and page range are switched off because the whole document is printed; printing to a
  // file stays on offer.
  data.EnableSelection(false);
  data.EnablePageNumbers(false);
  data.EnablePrintToFile(true);
  data.SetAllPages(true);
  if (document && print_dialog_(this, data)) {
    const std::unique_ptr<wxHtmlPrintout> printout = MakeDocumentPrintout(*document, "KeloAssign Printing");
    // A missing logo only leaves its place empty.
    const wxLogNull quiet;
    (void)kelo::app::RunPrintJob(*printout, data, "KeloAssign Printing", [this](const CString&) {
      // Runs when the print job reports an error; the job's own text is not shown.
      kelo::ui::ShowMessageBox(this, TrUtf8("Error: the document could not be printed."), TrUtf8("Error"),
                               kelo::ui::MB_ICONERROR);
    });
  }
  FocusScanField();
}

}  // namespace kelo::assign
