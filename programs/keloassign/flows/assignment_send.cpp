// Sending the assignment ("OK" on every page) and, in MyKelo mode, telling
// the web service which loads the controller recorded as used.
#include <wx/listbox.h>
#include <wx/utils.h>

#include "programs/keloassign/core/client_log.h"
#include "programs/keloassign/documents/assignment_message.h"
#include "programs/keloassign/documents/web_reply.h"
#include "programs/keloassign/flows/material_jobs.h"
#include "programs/keloassign/window/client_frame.h"
#include "kits/companion/wire/request_codes.h"
#include "kits/companion/erp/web_service_handler.h"
#include "platform/sys/clock.h"
#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::assign {
namespace {

using kelo::ui::TrUtf8;

// Execute takes the service kind as a plain int, so the enum value is cast once here.
constexpr int kLoadUsedService = static_cast<int>(kelo::controller::erp::WebServiceKind::kLoadUsed);
constexpr int kPut = 1;
constexpr long kHttpForbidden = 403;
// The two limits hold for the MyKelo request alone; the plain send waits for no answer.
constexpr std::size_t kAssignAnswerLimit = 512;
constexpr std::uint64_t kAssignWaitMs = 5000;
constexpr int kCloseDelayMs = 1000;

// Filled by position: the row's first text, then fields 0 to 9 in that order, then an empty
// instrument list. The order must match the members of AssignedCharge and the place where the rows
// get their fields, as a swapped pair of texts would still compile.
AssignedCharge ChargeOfRow(const TreeRow& row) {
  const auto& f = row.data.fields;
  AssignedCharge charge{row.texts[0], f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], {}};
  // Child rows are the charge's instruments. Fields 0 and 2 and the first text are taken; field 1
  // is passed over.
  for (const auto& child : row.children)
    charge.instruments.push_back({child->data.fields[0], child->data.fields[2], child->texts[0]});
  return charge;
}

}  // namespace

// Copies what the lists show into a plain value, so that building and sending the message no
// longer depends on the widgets, which OnSendAndClose empties afterwards.
AssignmentInput CClientFrame::AssignmentOfLists() const {
  AssignmentInput input;
  // GDT patients are sent as kind 2, any other kind as 1.
  input.patient_file_kind = start_.patient.kind == PatientKind::kGdt ? 2 : 1;
  if (start_.patient.present) input.patient_lines = start_.patient.lines;
  for (const auto& row : assignment_rows_->rows()) input.charges.push_back(ChargeOfRow(*row));
  // A material row's id is the joined key of six parts; the message takes just the first, so
  // "12#3#f#m#c#u" is sent as "12".
  for (const auto& row : material_rows_->rows()) input.material_ids.push_back(SplitMaterialKey(row->data.id()).mat_id);
  for (unsigned at = 0; at < remarks_->GetCount(); ++at) input.remarks.push_back(remarks_->GetString(at).utf8_string());
  input.my_kelo = my_kelo();
  return input;
}

// The checks run from the patient to the lists to the send itself, and a failed one returns before
// anything is cleared, so the user keeps the lists and can press OK again.
void CClientFrame::OnSendAndClose(wxCommandEvent&) {
  // The window closes after a send; an OK clicked meanwhile (the close
  // waits a second with the loop held) has nothing left to send, and a box
  // saying so would hold the ending program.
  if (sent_) return;
  if (!start_.patient.present) {
    kelo::ui::ShowMessageBox(this, TrUtf8("No patient data to send"), TrUtf8("Send error"), kelo::ui::MB_ICONERROR);
    return;
  }
  // One charge or one material is enough to send; remarks alone are not.
  if (assignment_rows_->Empty() && material_rows_->Empty()) {
    kelo::ui::ShowMessageBox(this, TrUtf8("No assignements to send"), TrUtf8("Send error"), kelo::ui::MB_ICONERROR);
    return;
  }
  if (!SendAssignmentRequest(AssignmentOfLists())) {
    kelo::ui::ShowMessageBox(this, TrUtf8("Error when sending the patient data!"), TrUtf8("Error"), kelo::ui::MB_OK);
    return;
  }
  // Reached after a successful send only. The lists may go now because AssignmentOfLists has
  // copied their contents.
  MarkSent();
  assignment_rows_->Clear();
  material_rows_->Clear();
  remarks_->Clear();
  ShowWaiting(true, TrUtf8("Close client.."));
  wxMilliSleep(kCloseDelayMs);
  ShowWaiting(false, {});
  Close(true);
}

// False means that the message did not go out. In MyKelo mode a missing or unfavourable answer
// still returns true: the failure is logged or the load reports are left out, and the caller goes
// on to close the window.
bool CClientFrame::SendAssignmentRequest(const AssignmentInput& input) {
  if (connection_ == nullptr || !connection_->connected()) {
    kelo::ui::ShowMessageBox(this, TrUtf8("Connection error: No connection to the Kelo Server Service"),
                             TrUtf8("Connection error"), kelo::ui::MB_ICONERROR);
    return false;
  }
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  const std::u16string message = AssignmentMessage(input, now);
  // Outside MyKelo mode the message is sent without waiting for the controller's word, and no load
  // is reported to the web service.
  if (!input.my_kelo) {
    const bool sent = connection_->Send(kelo::controller::kReceivePatientData, message);
    SetStatusText(wxString(), 1);
    return sent;
  }
  const RequestOutcome outcome =
      connection_->Request(kelo::controller::kAssignPatient, message, kAssignAnswerLimit, kAssignWaitMs);
  // Tested before the logging below: a lost connection is the one outcome handed back as a failed
  // send.
  if (outcome.kind == RequestOutcome::Kind::kNotConnected) return false;
  if (outcome.kind != RequestOutcome::Kind::kAnswer) LogFailure("assignment", outcome.reason);
  // The web service is told after the controller has recorded the assignment, so a load is not
  // reported as used for an assignment that was not taken. The charges come from the same input as
  // the message.
  if (outcome.kind == RequestOutcome::Kind::kAnswer && AssignmentRecorded(outcome.text)) {
    for (const AssignedCharge& charge : input.charges)
      if (ReportsLoadUse(charge))
        ReportLoadUsed(charge.load_id, charge.id, {"Assignement failed.", "Assignement failed for barcode"});
  }
  SetStatusText(wxString(), 1);
  return true;
}

// Each way to fail sets `error`, and the single box at the end shows it; an empty text means that
// the report went through.
void CClientFrame::ReportLoadUsed(const std::string& load_id, const std::string& code, const LoadUseTexts& texts) {
  kelo::controller::erp::WebServiceHandler& service = WebService();
  std::string reply;
  WebReplyHandler reader;
  std::string error;
  if (service.Execute(kLoadUsedService, kPut, load_id, reply, {}, {})) {
    // A request that was carried out can still be refused in its reply, so status and text are
    // both judged; a refusal names the code.
    if (!reader.CheckReply(static_cast<int>(service.status()), reply))
      error = TrUtf8(texts.refused) + ": " + code;
  } else if (service.status() == kHttpForbidden) {
    // A refused login is told as one, not as a failed request.
    (void)reader.CheckReply(static_cast<int>(service.status()), {});
    // The check above is made for its side effect: it leaves the text that LastError returns here.
    error = TrUtf8(reader.LastError().c_str());
  } else {
    // No usable reply came back, so the handler's own error text is added to the caller's wording.
    error = TrUtf8(texts.failed) + "\n" + TrUtf8("Network error on assignement") + ": " + service.error();
  }
  if (!error.empty()) kelo::ui::ShowMessageBox(this, error, TrUtf8("Error"), kelo::ui::MB_ICONERROR);
}

}  // namespace kelo::assign
