// The frame's patient view: the patient search, the charge lists of a
// patient or of the devalued products on the receive thread, and the page
// change that starts the devalued list and hands on the focus.
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/propgrid/propgrid.h>
#include <wx/srchctrl.h>

#include "programs/keloassign/core/client_log.h"
#include "programs/keloassign/documents/charge_list.h"
#include "programs/keloassign/flows/patient_search.h"
#include "programs/keloassign/window/client_frame.h"
#include "programs/keloassign/window/window_ids.h"
#include "kits/companion/wire/request_codes.h"
#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::assign {
namespace {

using kelo::ui::TrUtf8;

constexpr std::size_t kPatientAnswerLimit = 32768;
constexpr std::uint64_t kPatientWaitMs = 60000;

// wxDateTime counts months from 0 and SYSTEMTIME from 1, hence the added 1. The time fields stay
// zero because the range filter writes its own times of day.
SYSTEMTIME DayOf(const wxDateTime& date) {
  SYSTEMTIME day{};
  day.wYear = static_cast<WORD>(date.GetYear());
  day.wMonth = static_cast<WORD>(date.GetMonth() + 1);
  day.wDay = static_cast<WORD>(date.GetDay());
  return day;
}

// Rows must come in list order: wxPropertyGrid puts an appended property under the category
// appended last. The grid owns what is appended, so nothing is deleted here.
void AppendRow(wxPropertyGrid* grid, const ChargeListRow& row) {
  const wxString name = wxString::FromUTF8(kelo::text::Utf16ToUtf8(row.name));
  wxPGProperty* added =
      row.category
          ? grid->Append(new wxPropertyCategory(wxString::FromUTF8(kelo::text::Utf16ToUtf8(row.caption)), name))
          : grid->Append(new wxStringProperty(wxString::FromUTF8(kelo::text::Utf16ToUtf8(row.caption)), name,
                                              wxString::FromUTF8(kelo::text::Utf16ToUtf8(row.value))));
  // Disabled so that a value cannot be edited; category headings stay enabled.
  if (!row.category) added->Enable(false);
  const CellColours colours = ColoursOf(row.colours);
  grid->SetPropertyTextColour(added, wxColour(colours.text));
  // An empty background name keeps the grid's own colour.
  if (colours.background[0] != '\0') grid->SetPropertyBackgroundColour(added, wxColour(colours.background));
}

}  // namespace

// The two kinds of failure differ for the caller: nullopt means no connection even after an
// attempt to connect, which OnPatientSearch reports in a box; an empty string means the request
// itself failed, which is logged and then reads as nobody found.
std::optional<std::string> CClientFrame::SearchPatients(const std::string& text) {
  if (connection_ == nullptr || !connection_->connected()) (void)ConnectController(true, values_, false);
  if (connection_ == nullptr || !connection_->connected()) return std::nullopt;
  const RequestOutcome outcome = connection_->Request(kelo::controller::kSearchPatients, kelo::text::Utf8ToUtf16(text),
                                                      kPatientAnswerLimit, kPatientWaitMs);
  if (outcome.kind == RequestOutcome::Kind::kAnswer) return kelo::text::Utf16ToUtf8(outcome.text);
  LogFailure("patient search", outcome.reason);
  return std::string();
}

void CClientFrame::OnPatientSearch(wxCommandEvent&) {
  if (searching_patients_) return;
  // Set for the length of SearchPatients, so that a search event handled during the request does
  // not start a second one.
  searching_patients_ = true;
  static_cast<wxPropertyGrid*>(FindWindow(ids::kChargeGrid))->Clear();
  const std::string text = static_cast<wxSearchCtrl*>(FindWindow(ids::kPatientSearch))->GetValue().utf8_string();
  const std::optional<std::string> reply = SearchPatients(text);
  searching_patients_ = false;
  // Without a connection the list keeps the patients of the search before, though the charge grid
  // is already empty.
  if (!reply) {
    kelo::ui::ShowMessageBox(this, TrUtf8("Error: Can't access the patient data"), TrUtf8("Data error"),
                             kelo::ui::MB_ICONERROR);
    return;
  }
  auto* list = static_cast<wxListCtrl*>(FindWindow(ids::kPatientList));
  list->DeleteAllItems();
  const std::vector<FoundPatient> patients = ReadPatientSearchReply(*reply);
  for (std::size_t at = 0; at < patients.size(); ++at) {
    list->InsertItem(static_cast<long>(at), wxString::FromUTF8(patients[at].name));
    list->SetItem(static_cast<long>(at), 1, wxString::FromUTF8(patients[at].birthday));
  }
  // Nobody found (the pseudo patient alone included) asks for no list.
  if (patients.empty()) return;
  // The row must be selected before the call, since RequestChargeList takes its patient from the
  // list's selection.
  list->SetItemState(0, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
  RequestChargeList(true);
}

// Asks for the charges of the selected patient, all of them or those between the two date pickers.
// With several rows selected the loop ends on the lowest one in the list.
void CClientFrame::RequestChargeList(bool all) {
  auto* list = static_cast<wxListCtrl*>(FindWindow(ids::kPatientList));
  long selected = -1;
  for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
       row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
    selected = row;
  if (selected < 0) {
    kelo::ui::ShowMessageBox(this, TrUtf8("Please select a patient!"), TrUtf8("No patient selected"),
                             kelo::ui::MB_ICONWARNING);
    return;
  }
  // The birthday goes in as displayed, DD-MM-YYYY; PatientKey turns it round for the filter.
  const FoundPatient patient{list->GetItemText(selected, 0).utf8_string(), list->GetItemText(selected, 1).utf8_string()};
  const std::string filter =
      all ? AllChargesFilter(patient)
          : RangeChargesFilter(patient, DayOf(static_cast<wxDatePickerCtrl*>(FindWindow(ids::kFromDate))->GetValue()),
                               DayOf(static_cast<wxDatePickerCtrl*>(FindWindow(ids::kToDate))->GetValue()));
  StartChargeList(filter, "Error when requesting the charge number data!");
}

// Returns once the request is started; the rows arrive later through ShowChargeList.
// `failure_text` covers just a request that could not start, while one that fails later is logged
// there without a box.
void CClientFrame::StartChargeList(const std::string& filter, const char* failure_text) {
  std::string reason;
  const Bytes no_key;
  const int started = threaded_request_.Start(
      values_.controller_address, values_.tcp_port, start_.client_key ? *start_.client_key : no_key,
      kelo::controller::kChargeHistory, kelo::text::Utf8ToUtf16(filter), MakeChargeListSink(),
      // The receive thread's outcome is handled on the GUI thread; the
      // request ends (and its thread is joined) before the frame is gone.
      [this](ThreadedOutcome outcome) { CallAfter([this, outcome] { ShowChargeList(outcome); }); }, reason);
  if (started != 0) kelo::ui::ShowMessageBox(this, TrUtf8(failure_text), TrUtf8("Error"), kelo::ui::MB_ICONERROR);
}

void CClientFrame::ShowChargeList(const ThreadedOutcome& outcome) {
  // The page open when the answer arrives decides which grid is filled, and on a page without a
  // charge list a good answer is dropped.
  const std::optional<ChargeListPage> shown = ChargeListPageOf(page());
  if (!outcome.ok) {
    LogFailure("charge list", outcome.reason);
    return;
  }
  if (!shown) return;
  auto* grid = static_cast<wxPropertyGrid*>(
      FindWindow(*shown == ChargeListPage::kPatientView ? ids::kChargeGrid : ids::kDevalueGrid));
  grid->Clear();
  for (const ChargeListRow& row : ReadChargeList(outcome.text, row_numbers_)) AppendRow(grid, row);
}

void CClientFrame::OnNotebookPageChanged(wxBookCtrlEvent& event) {
  event.Skip();
  // Without a controller there is nothing to ask; the status bar says so.
  if (event.GetSelection() == kDevalue && connected()) {
    // Local time, so that the range ends with the user's own calendar day at 23:59:59.
    SYSTEMTIME today{};
    ::GetLocalTime(&today);
    StartChargeList(DevaluedListFilter(today), "Error when requesting data of devalued instruments!");
  }
  // Runs on each page change, with or without a list request, and does not wait for the rows.
  FocusScanField();
}

}  // namespace kelo::assign
