// MyKelo mode's devalue on page "Devalue product": the web service names the
// product's record, the controller records it for the pseudo patient (236),
// and once it has, the web service marks the record's load as used.
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include "programs/keloassign/documents/assignment_message.h"
#include "programs/keloassign/documents/web_reply.h"
#include "programs/keloassign/window/client_frame.h"
#include "programs/keloassign/window/window_ids.h"
#include "kits/companion/wire/request_codes.h"
#include "kits/companion/erp/web_service_handler.h"
#include "platform/sys/clock.h"
#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::assign {
namespace {

using kelo::ui::Tr;
using kelo::ui::TrUtf8;

// The length picks the test a code gets in DevaluableCode: exactly this many characters makes it a
// label, which must carry "73" at indexes 3 and 4.
constexpr std::size_t kLabelLength = 20;
constexpr char kInstrumentPrefix[] = "73";
constexpr std::size_t kAssignAnswerLimit = 512;
constexpr std::uint64_t kAssignWaitMs = 5000;

// A single instrument's or container's label, never a batch number.
bool DevaluableCode(const std::string& code) {
  // Length is tested first, so a 20-character code that begins with '@' still needs the "73". For
  // other lengths the empty check must precede code[0].
  if (code.size() == kLabelLength) return code.compare(3, 2, kInstrumentPrefix) == 0;
  return !code.empty() && code[0] == '@';
}

// The load_id has to travel with the charge, because SendWebDevalue reports the load by it once
// the controller has answered.
AssignedCharge ChargeOfRecord(const TreeItemData& d) {
  AssignedCharge charge;
  charge.id = d.id;
  charge.type_or_template = d.type_or_template;
  charge.number_or_counter = d.number_or_counter;
  charge.load_id = d.load_id;
  charge.program = d.program;
  charge.device = d.device;
  charge.device_serial = d.device_serial;
  charge.instrument_id = d.instrument_id;
  charge.instrument_name = d.instrument_name;
  charge.date = d.date;
  return charge;
}

}  // namespace

// Looks the code up, shows the product found and then sends the charge; a refused code or a failed
// lookup ends it before anything reaches the controller. The scan field is cleared on each of
// these paths, so the next scan starts in an empty field.
void CClientFrame::DevalueOnWeb(const std::string& code) {
  if (!DevaluableCode(code)) {
    devalue_scan_field_->Clear();
    kelo::ui::ShowMessageBox(this, TrUtf8("You can only devalue a single instrument or container, not a batch number."),
                             TrUtf8("Information"), kelo::ui::MB_ICONINFORMATION);
    return;
  }
  ShowWaiting(true, TrUtf8("Waiting ..."));
  WebReplyHandler reader;
  const std::string error = LookUpOnWeb(code, ReplyUse::kSingleRecord, nullptr, reader, "Error getting data");
  devalue_scan_field_->Clear();
  ShowWaiting(false, {});
  if (!error.empty()) {
    kelo::ui::ShowMessageBox(this, error, TrUtf8("Error"), kelo::ui::MB_OK);
    return;
  }
  // A lookup can end without an error text and still bring no record. Nothing is sent then, and
  // the grid keeps the rows of the product before.
  if (!reader.last_record()) return;
  const AssignedCharge charge = ChargeOfRecord(reader.last_record()->data);
  auto* grid = static_cast<wxPropertyGrid*>(FindWindow(ids::kDevalueInfoGrid));
  grid->Clear();
  grid->Append(new wxPropertyCategory(Tr("Information"), "info"));
  grid->Append(new wxStringProperty(Tr("Description"), "prog", wxString::FromUTF8(charge.instrument_name)))
      ->Enable(false);
  grid->Append(new wxStringProperty(Tr("Barcode"), "CHARGE", wxString::FromUTF8(code)))->Enable(false);
  // SendWebDevalue gives no result back, so the rows above show which product was found, not that
  // its devalue was recorded.
  SendWebDevalue(charge, code);
  SetStatusText(wxString(), 1);
}

void CClientFrame::SendWebDevalue(const AssignedCharge& charge, const std::string& code) {
  AssignmentInput input;
  input.patient_file_kind = start_.patient.kind == PatientKind::kGdt ? 2 : 1;
  input.patient_lines = DevaluePatientLines();
  input.charges = {charge};
  input.my_kelo = true;
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  // The devalue's remarks line ends like every other line.
  const std::u16string message = AssignmentMessage(input, now) + u"\n";
  if (connection_ == nullptr || !connection_->connected()) {
    kelo::ui::ShowMessageBox(this, TrUtf8("No connection to the server"), TrUtf8("Error"), kelo::ui::MB_ICONERROR);
    return;
  }
  const RequestOutcome outcome =
      connection_->Request(kelo::controller::kAssignPatient, message, kAssignAnswerLimit, kAssignWaitMs);
  // Any outcome but an answer that AssignmentRecorded accepts stops here: the load must not be
  // reported as used while the controller has no record of it.
  if (outcome.kind != RequestOutcome::Kind::kAnswer || !AssignmentRecorded(outcome.text)) return;
  ReportLoadUsed(charge.load_id, code, {"Devalue failed.", "Devalue failed for barcode"});
}

}  // namespace kelo::assign
