// The frame's processing of a complete scan: cleaned, classified, checked
// by the controller, then into the assignment tree (page "Sterile goods"),
// the where-used grid and list (page "Usage verification") or a devalue
// sent for the pseudo patient (page "Devalue product").
#include <wx/listctrl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include "programs/keloassign/core/client_log.h"
#include "programs/keloassign/documents/assignment_message.h"
#include "programs/keloassign/documents/reply_documents.h"
#include "programs/keloassign/documents/web_reply.h"
#include "programs/keloassign/flows/scan_codes.h"
#include "programs/keloassign/window/client_frame.h"
#include "programs/keloassign/window/window_ids.h"
#include "kits/companion/codes/code128.h"
#include "kits/companion/wire/request_codes.h"
#include "kits/companion/erp/web_service_handler.h"
#include "engines/internet/http_client.h"
#include "platform/sys/clock.h"
#include "platform/text/code_page.h"
#include "platform/ui/message_box.h"
#include "platform/ui/translation.h"

namespace kelo::assign {
namespace {

using kelo::ui::Tr;
using kelo::ui::TrUtf8;

// Translates the title but not `text`, which callers pass translated, in places with a code or
// error appended.
void Box(wxWindow* parent, const std::string& text, const char* title, UINT type) {
  kelo::ui::ShowMessageBox(parent, text, TrUtf8(title), type);
}

// Gives an empty string when there is no element at `at`, when it holds no nested data or when the
// pointer is null, so callers can fill cells without checking first.
std::string Nested(const CKeloData& data, std::size_t at, const char* name) {
  const kelo::controller::KeloElement* element = data.At(at);
  if (element == nullptr) return {};
  const auto* nested = std::get_if<std::shared_ptr<const CKeloData>>(&element->value);
  return nested == nullptr || !*nested ? std::string() : (*nested)->GetValue(name);
}

// Tells a patient record from the reply's other elements by the name of its first nested value;
// ScanWhereUsed lists just these.
bool FirstValueIsDate(const CKeloData& data, std::size_t at) {
  const kelo::controller::KeloElement* element = data.At(at);
  const auto* nested = element ? std::get_if<std::shared_ptr<const CKeloData>>(&element->value) : nullptr;
  if (nested == nullptr || !*nested || (*nested)->Count() == 0) return false;
  return (*nested)->At(0)->name == "date";
}

void FillInfoGrid(wxPropertyGrid* grid, const char* first, const std::string& first_value, const char* second,
                  const std::string& second_value) {
  // Clearing first matters because the property names "prog" and "CHARGE" are the same on each
  // call, and names in a grid are meant to be unique.
  grid->Clear();
  grid->Append(new wxPropertyCategory(Tr("Information"), "info"));
  grid->Append(new wxStringProperty(Tr(first), "prog", wxString::FromUTF8(first_value)))->Enable(false);
  grid->Append(new wxStringProperty(Tr(second), "CHARGE", wxString::FromUTF8(second_value)))
      ->Enable(false);
}

constexpr int kRecordService = static_cast<int>(kelo::controller::erp::WebServiceKind::kRecording);
constexpr int kGet = 0;
constexpr long kHttpForbidden = 403;

// The assignment tree as the usage answer's reader sees it.
class CTreeSink : public ChargeTreeSink {
 public:
  // Keeps a reference, so the model must outlive the sink; the scan handlers create one on the
  // stack for a single reply.
  explicit CTreeSink(CTreeRowsModel& rows) : rows_(rows) {}
  bool HasCharge(const std::string& text) const override {
    for (const auto& row : rows_.rows())
      if (row->texts[0] == text) return true;
    return false;
  }
  void AddCharge(ChargeTreeItem item) override { Add(nullptr, item); }

 private:
  // Adds the row before its children, since they need its pointer as parent, and calls itself for
  // each level of the tree.
  void Add(TreeRow* parent, const ChargeTreeItem& item) {
    const TreeItemData& d = item.data;
    RowData data;
    // Filled by position, so the order here has to match the meaning of the fields in RowData.
    data.fields = {d.id,     d.type_or_template, d.number_or_counter, d.load_id,         d.program,
                   d.device, d.device_serial,    d.instrument_id,     d.instrument_name, d.date};
    const int second_image = item.column1_image ? static_cast<int>(*item.column1_image) : -1;
    TreeRow* row = rows_.Add(parent, {item.text, item.column1}, {static_cast<int>(item.image), second_image},
                             std::move(data));
    for (const ChargeTreeItem& child : item.children) Add(row, child);
  }

  CTreeRowsModel& rows_;
};

}  // namespace

// Null on pages without a scan field; ProcessScan and ProcessCode take that as nothing to do.
wxTextCtrl* CClientFrame::ScanFieldOfPage() const {
  switch (page()) {
    case kSterileGoods: return scan_field_;
    case kUsageVerification: return usage_scan_field_;
    case kDevalue: return devalue_scan_field_;
    default: return nullptr;
  }
}

// `text` is used just for a code handed over from the patient view; otherwise the code is read
// from the open page's field, whatever the caller passed.
void CClientFrame::ProcessScan(int field_id, const std::string& text, int marker) {
  wxTextCtrl* field = ScanFieldOfPage();
  if (field == nullptr) return;
  const bool shown_from_patient_view = field_id == ids::kUsageScanField && marker == kShownFromPatientView;
  const std::string code = CleanScannedCode(shown_from_patient_view ? text : field->GetValue().utf8_string());
  // The Enter a scanner sends after a list finds the field already taken.
  if (code.empty()) return;
  (void)ProcessCode(code);
}

// The result tells OnScanTextChanged whether to go on with its list. It is false without a scan
// field and for a batch number on the devalue page; other outcomes, failed checks included, give
// true and let the next code run.
bool CClientFrame::ProcessCode(const std::string& code) {
  wxTextCtrl* field = ScanFieldOfPage();
  if (field == nullptr) return false;
  // MyKelo codes skip ScanFormat, so no format word is made and no code is refused for its format
  // at this point.
  if (my_kelo() && page() == kSterileGoods) {
    ScanSterileGoodsOnWeb(code);
    return true;
  }
  if (my_kelo() && page() == kDevalue) {
    DevalueOnWeb(code);
    return true;
  }
  if (my_kelo() && page() == kUsageVerification) {
    // The code alone is the check text here, without the format word and separator that CheckText
    // would put before it.
    ScanWhereUsed(kelo::text::Utf8ToUtf16(code), code);
    return true;
  }
  const std::optional<std::string> format = ScanFormat(code);
  if (!format) {
    field->Clear();
    // On the sterile goods page the code is dropped without a box.
    if (page() != kSterileGoods)
      Box(this, TrUtf8("Unknown barcode format"), "Unknown format", kelo::ui::MB_ICONINFORMATION);
    return true;
  }
  const std::u16string check_text = CheckText(*format, code);
  if (page() == kSterileGoods) {
    ScanSterileGoods(check_text, code);
  } else if (page() == kUsageVerification) {
    ScanWhereUsed(check_text, code);
  } else if (*format == kFormatKelo) {
    // kFormatKelo is the 7-character form such as "K731902". Returning false also ends a list:
    // after "{K731902;b}^" the second code is not tried.
    field->Clear();
    Box(this, TrUtf8("You can only devalue a single instrument or container, not a batch number."), "Message",
        kelo::ui::MB_OK);
    return false;
  } else {
    ScanDevalue(check_text, code);
  }
  return true;
}

// Runs on each change of the field and acts once GatherScannedCodes finds complete codes. Clearing
// the field raises this event again; the IsEmpty test ends that inner call.
void CClientFrame::OnScanTextChanged(wxCommandEvent& event) {
  event.Skip();
  auto* field = static_cast<wxTextCtrl*>(event.GetEventObject());
  if (field == nullptr || field != ScanFieldOfPage() || field->IsEmpty()) return;
  const GatheredCodes gathered = GatherScannedCodes(field->GetValue().utf8_string(), kScanListBound, my_kelo());
  if (!gathered.taken) return;
  if (gathered.dropped > 0)
    LogFailure("scan list", std::to_string(gathered.dropped) + " codes beyond the first " +
                                std::to_string(kScanListBound) + " left unprocessed");
  field->Clear();
  for (const std::string& raw : gathered.codes) {
    const std::string code = CleanScannedCode(raw);
    if (code.empty()) continue;
    // A set scan_handler_ takes the code in place of ProcessCode and has no say in the loop, so
    // the list then runs to its end.
    if (scan_handler_) {
      scan_handler_(field->GetId(), code, 0);
    } else if (!ProcessCode(code)) {
      break;
    }
  }
  EnableSendButtons(!assignment_rows_->Empty() || !material_rows_->Empty());
}

// Retries once, and just for a missing connection. connection_.get() is read again for the second
// check, so that a connection replaced by ConnectController is the one used.
CheckAnswer CClientFrame::CheckWithReconnect(std::uint8_t request, const std::u16string& check_text) {
  CheckAnswer answer = RunCheck(connection_.get(), request, check_text);
  if (answer.result != CheckResult::kNotConnected) return answer;
  (void)ConnectController(true, values_, false);
  return RunCheck(connection_.get(), request, check_text);
}

// Reports a failed check and clears the field for the next scan; callers return at once on false.
// `checking_page` must hold a CheckingPage value, as it is cast back to one.
bool CClientFrame::CheckPassed(const CheckAnswer& answer, int checking_page, const std::string& code) {
  if (answer.result == CheckResult::kPassed) return true;
  const CheckFailure failure = DescribeCheckFailure(static_cast<CheckingPage>(checking_page), answer.result, code);
  Box(this, TrUtf8(failure.text) + failure.code, "Error", kelo::ui::MB_ICONERROR);
  if (wxTextCtrl* field = ScanFieldOfPage()) field->Clear();
  return false;
}

void CClientFrame::ScanSterileGoods(const std::u16string& check_text, const std::string& code) {
  const CheckAnswer answer = CheckWithReconnect(kelo::controller::kCheckUsage, check_text);
  if (!CheckPassed(answer, static_cast<int>(CheckingPage::kSterileGoods), code)) return;
  scan_field_->Clear();
  // The sink can add rows but not remove them, so the charges of successive scans build up in the
  // assignment tree.
  CTreeSink tree(*assignment_rows_);
  if (!ReadUsageAnswer(kelo::text::Utf16ToUtf8(answer.reply), tree))
    Box(this, TrUtf8("Error getting instruments data"), "Error", kelo::ui::MB_ICONERROR);
}

void CClientFrame::ScanWhereUsed(const std::u16string& check_text, const std::string& code) {
  const CheckAnswer answer = CheckWithReconnect(kelo::controller::kCheckAssignment, check_text);
  if (!CheckPassed(answer, static_cast<int>(CheckingPage::kUsageVerification), code)) return;
  usage_scan_field_->Clear();
  // Read into a local, so that where_used_ changes only after the reply was read successfully.
  CKeloData data;
  if (ReadWhereUsed(kelo::text::Utf16ToUtf8(answer.reply), data))
    where_used_ = std::move(data);
  else
    Box(this, TrUtf8("Error getting assignment data"), "Error", kelo::ui::MB_ICONERROR);
  FillInfoGrid(static_cast<wxPropertyGrid*>(FindWindow(ids::kUsageGrid)), "Program", where_used_.GetValue("prog"),
               "Process doc", where_used_.GetValue("doc"));
  auto* list = static_cast<wxListCtrl*>(FindWindow(ids::kUsageList));
  list->DeleteAllItems();
  // The last patient of the reply comes first.
  for (std::size_t at = 3; at < where_used_.Count(); ++at) {
    if (!FirstValueIsDate(where_used_, at)) continue;
    const long row = list->InsertItem(0, wxString::FromUTF8(Nested(where_used_, at, "date")));
    list->SetItem(row, 1, wxString::FromUTF8(Nested(where_used_, at, "name")));
    list->SetItem(row, 2, wxString::FromUTF8(Nested(where_used_, at, "birth")));
    list->SetItem(row, 3, wxString::FromUTF8(Nested(where_used_, at, "insurance")));
  }
}

// Checks the product, shows it in the info grid and sends the devalue at once, without asking the
// user again. The order is strict: a failed check, an unreadable reply or an empty list each
// return before anything is sent.
void CClientFrame::ScanDevalue(const std::u16string& check_text, const std::string& code) {
  const CheckAnswer answer = CheckWithReconnect(kelo::controller::kCheckUsage, check_text);
  if (!CheckPassed(answer, static_cast<int>(CheckingPage::kDevalue), code)) return;
  devalue_scan_field_->Clear();
  CKeloData data;
  if (!ReadUsageAnswerAsList(kelo::text::Utf16ToUtf8(answer.reply), data)) {
    Box(this, TrUtf8("Error getting data"), "Error", kelo::ui::MB_ICONERROR);
    return;
  }
  // The same member that ScanWhereUsed fills, so a devalue replaces what the usage page last read.
  where_used_ = std::move(data);
  if (where_used_.Count() == 0) return;
  const std::string batch = Nested(where_used_, 0, "batchnr");
  FillInfoGrid(static_cast<wxPropertyGrid*>(FindWindow(ids::kDevalueInfoGrid)), "Description",
               Nested(where_used_, 0, "name"), "Barcode", batch);
  DevaluedProduct product;
  product.format = Nested(where_used_, 0, "format");
  kelo::controller::Code128 label;
  // `process` keeps its default when the batch text is no label the parser accepts.
  if (label.ParseScan(batch) != kelo::controller::ScanContent::kInvalid) product.process = label.number1();
  product.id = Nested(where_used_, 0, "id");
  product.template_id = Nested(where_used_, 0, "template");
  product.counter_id = Nested(where_used_, 0, "counterid");
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  const int kind = start_.patient.kind == PatientKind::kGdt ? 2 : 1;
  if (connection_ == nullptr || !connection_->Send(kelo::controller::kReceivePatientData,
                                                   DevalueMessage(kind, product, now)))
    Box(this, TrUtf8("No connection to the server"), "Error", kelo::ui::MB_ICONERROR);
  SetStatusText(wxString(), 1);
}

kelo::controller::erp::WebServiceHandler& CClientFrame::WebService() {
  // The service must exist before credentials can be set on it, so creation comes first. Once a
  // user name was received, the account is not fetched again and later calls just return the
  // service.
  if (!web_service_) MakeWebService();
  // Asked again while the controller gave none, so a client that started
  // without its controller logs in once it is there.
  if (!has_web_account_) {
    ServiceAccount account;
    (void)FetchServiceAccount(connection_.get(), account);
    has_web_account_ = !account.user.empty();
    web_service_->SetCredentials(kelo::text::Utf16ToUtf8(account.user), kelo::text::Utf16ToUtf8(account.credential));
  }
  return *web_service_;
}

// WebService calls this while web_service_ is empty, so the values read from the data folder hold
// for as long as the service object does.
void CClientFrame::MakeWebService() {
  const WebServiceValues values = ReadWebServiceValues(start_.installation.data_folder);
  kelo::controller::erp::WebServiceSettings settings;
  settings.host = values.host;
  settings.port = values.port;
  settings.certificate_authority = values.certificate_authority;
  settings.agent = "WinHTTP KeloAssign/1.0";
  web_service_ = std::make_unique<kelo::controller::erp::WebServiceHandler>(
      settings, kelo::internet::CreateCurlHttpClient(),
      [](const std::string& line) { LogFailure("web service", line); });
}

// Returns an empty string on success and otherwise the text to show. A request can succeed and its
// reply still be refused by the reader; then the reader's own error is preferred to `unreadable`.
std::string CClientFrame::LookUpOnWeb(const std::string& code, ReplyUse use, ChargeTreeSink* tree,
                                      WebReplyHandler& reader, const char* unreadable) {
  kelo::controller::erp::WebServiceHandler& service = WebService();
  std::string reply;
  if (service.Execute(kRecordService, kGet, code, reply, {}, {})) {
    if (reader.ParseReply(static_cast<int>(service.status()), reply, code, use, tree)) return {};
    return reader.LastError().empty() ? TrUtf8(unreadable) : TrUtf8(reader.LastError().c_str());
  }
  // No body and no tree are passed on, so the reader is called here just for the error text it
  // sets for status 403.
  if (service.status() == kHttpForbidden) {
    // A refused login is told as one, not as a failed request.
    (void)reader.ParseReply(static_cast<int>(service.status()), {}, code, use, nullptr);
    return TrUtf8(reader.LastError().c_str());
  }
  return TrUtf8("WebService Error: ") + service.error();
}

void CClientFrame::ScanSterileGoodsOnWeb(const std::string& code) {
  CTreeSink tree(*assignment_rows_);
  // A charge of the service is listed under its number, keyed by the code.
  for (const auto& row : assignment_rows_->rows()) {
    // A code already in the tree is dropped quietly before any request is made.
    if (code.empty() || row->data.id() == code) {
      scan_field_->Clear();
      return;
    }
  }
  ShowWaiting(true, TrUtf8("Waiting ..."));
  WebReplyHandler reader;
  const std::string error = LookUpOnWeb(code, ReplyUse::kTreeItem, &tree, reader, "Error getting instruments data");
  scan_field_->Clear();
  // Taken down before the box, so the waiting notice does not stay up behind the error.
  ShowWaiting(false, {});
  if (!error.empty()) Box(this, error, "Error", kelo::ui::MB_OK);
}

}  // namespace kelo::assign
