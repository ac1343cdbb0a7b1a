#include "frame/dialogs/audit/dialog_audit_details.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <string>

#include "engines/protocol/protocol_ids.h"
#include "frame/app/kelo_app.h"
#include "frame/dialogs/audit/audit_texts.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/atl/ccombstr.h"
#include "platform/ui/message_box.h"
#include "store/kelo_store_protocols.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreProtocol;
using kelo::corelib::CKeloStorage;

namespace {

constexpr ULONG kRightModify = 4;
constexpr UINT kTextCaption = 4930;
constexpr UINT kTextDate = 4931;
constexpr UINT kTextAction = 4932;
constexpr UINT kTextDescription = 4933;
constexpr UINT kTextRemark = 4934;
constexpr UINT kTextPreviousEntry = 4935;
constexpr UINT kTextNextEntry = 4936;
constexpr UINT kTextLogIn = 4937;
constexpr UINT kTextNotWritten = 4938;

// The labels' own ids: none of the template's controls has them.
constexpr int kIdLabels = 1120;

constexpr int kLabelWidth = 50;
constexpr int kTextWidth = 190;
constexpr int kLineHeight = 10;
constexpr int kBoxHeight = 44;
constexpr int kButtonHeight = 14;
constexpr int kMoveWidth = 56;

}  // namespace

AuditDetailsServices AuditDetailsServicesOf(const kelo::app::CEngineServices& engines, kelo::app::IUserRights& rights) {
  AuditDetailsServices services;
  services.protocol = engines.Protocol();
  services.holds_right = [&rights](bool ask) {
    return rights.IsRightEnabled(CComBSTR(kelo::protocol::kObjectAuditTrail), kRightModify, ask);
  };
  services.session = [&rights] { return CComPtr<IDispatch>(rights.GetUserSession()); };
  return services;
}

CDialogAuditDetails::CDialogAuditDetails(AuditDetailsServices services) : services_(std::move(services)) {}

wxTextCtrl* CDialogAuditDetails::GetRemarkEdit() const { return GetControlAs<wxTextCtrl>(kIdRemark); }

bool CDialogAuditDetails::BuildTemplate() {
  const int u = CDynamicDialogTemplateExt::GetMetric(0);
  const int text_x = u + kLabelWidth + u;
  CControlDefinitions list;
  int y = u;
  const struct {
    UINT label;
    int id;
    int height;
    DWORD style;
    ControlClass control_class;
  } rows[] = {
      {kTextDate, kIdDate, kLineHeight, WS_VISIBLE | SS_NOPREFIX, kClassStatic},
      {kTextAction, kIdAction, kLineHeight, WS_VISIBLE | SS_NOPREFIX, kClassStatic},
      {kTextDescription, kIdDescription, kBoxHeight,
       WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, kClassEdit},
      {kTextRemark, kIdRemark, kBoxHeight, WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
       kClassEdit},
  };
  int label_id = kIdLabels;
  for (const auto& row : rows) {
    list.Add(LoadAuditText(row.label), WS_VISIBLE | SS_NOPREFIX, u, y, kLabelWidth, kLineHeight, label_id++,
             kClassStatic);
    list.Add("", row.style, text_x, y, kTextWidth, row.height, row.id, row.control_class);
    y += row.height + u;
  }
  list.Add(LoadAuditText(kTextPreviousEntry), WS_VISIBLE | WS_TABSTOP, text_x, y, kMoveWidth, kButtonHeight, kIdPrevious,
           kClassButton);
  list.Add(LoadAuditText(kTextNextEntry), WS_VISIBLE | WS_TABSTOP, text_x + kMoveWidth + u, y, kMoveWidth, kButtonHeight,
           kIdNext, kClassButton);
  list.Add(LoadAuditText(kTextLogIn), WS_VISIBLE | WS_TABSTOP, text_x + kTextWidth - kMoveWidth, y, kMoveWidth,
           kButtonHeight, kIdLogIn, kClassButton);

  CControlDefinitions buttons;
  AddStandardButtons(buttons, kButtonOk | kButtonCancel | kButtonsUnanchored);
  buttons.Offset(text_x + kTextWidth + 2 * u, u);
  list.Append(buttons);
  return GetTemplateBuilder().AddModalControls(LoadAuditText(kTextCaption), list, u);
}

bool CDialogAuditDetails::OnInitControls() {
  count_ = 0;
  if (services_.protocol) services_.protocol->GetEntryCount(&count_);
  LoadEntry();
  return true;
}

CComPtr<IDispatch> CDialogAuditDetails::FetchEntry() const {
  CComPtr<IDispatch> entry;
  if (services_.protocol && FAILED(services_.protocol->GetEntry(index, &entry))) entry = nullptr;
  return entry;
}

void CDialogAuditDetails::SetText(int id, const CString& text) {
  if (auto* edit = GetControlAs<wxTextCtrl>(id)) edit->ChangeValue(ToWx(text));
  else if (auto* label = GetControlAs<wxStaticText>(id)) label->SetLabel(ToWx(text));
}

void CDialogAuditDetails::LoadEntry() {
  CString date, action, description, remark;
  const CKeloStoreProtocol entry{CKeloStorage(FetchEntry().Get())};
  if (CKeloStoreProtocol::IsKindOf(entry.GetStorage())) {
    date = entry.GetDateText();
    action = entry.GetType();
    if (!action.IsEmpty()) action += " - ";
    action += entry.GetAction();
    description = entry.GetDescription();
    remark = entry.GetComments();
    if (!remark.IsEmpty()) {
      for (const CString& more : {entry.GetRemark(), entry.GetRemarkDateText()})
        if (!more.IsEmpty()) remark += "\n" + more;
    }
  }
  SetText(kIdDate, date);
  SetText(kIdAction, action);
  SetText(kIdDescription, description);
  SetText(kIdRemark, remark);
  shown_remark_ = remark;
  UpdateRights();
}

void CDialogAuditDetails::UpdateRights() {
  const bool holds = services_.holds_right && services_.holds_right(false);
  if (wxTextCtrl* remark = GetRemarkEdit()) remark->SetEditable(shown_remark_.IsEmpty() && holds);
  if (wxWindow* log_in = GetControl(kIdLogIn)) log_in->Enable(!holds);
}

void CDialogAuditDetails::LogIn() {
  if (services_.holds_right) services_.holds_right(true);
  UpdateRights();
}

bool CDialogAuditDetails::StoreRemark() {
  wxTextCtrl* edit = GetRemarkEdit();
  if (!edit || !services_.protocol) return true;
  const CString typed = FromWx(edit->GetValue());
  if (typed == shown_remark_) return true;
  // Only an entry without a remark gets one, and only from a user who
  // holds the right now.
  if (!shown_remark_.IsEmpty() || !services_.holds_right || !services_.holds_right(false)) return true;
  const CComPtr<IDispatch> entry = FetchEntry();
  const CKeloStoreProtocol stored{CKeloStorage(entry.Get())};
  if (CKeloStoreProtocol::IsKindOf(stored.GetStorage()) && !stored.GetComments().IsEmpty()) return true;
  CComPtr<IDispatch> session = services_.session ? services_.session() : nullptr;
  if (entry && IsAnsiText(edit->GetValue()) &&
      SUCCEEDED(services_.protocol->SetRemark(session.Get(), entry.Get(), CComBSTR(typed.GetString())))) {
    shown_remark_ = typed;
    return true;
  }
  // The user's words are not lost unseen: the dialog stays on the entry.
  kelo::ui::ShowMessageBox(this, ToWx(LoadAuditText(kTextNotWritten)).utf8_string(), std::string(),
                           kelo::ui::MB_OK | kelo::ui::MB_ICONWARNING);
  return false;
}

void CDialogAuditDetails::Move(int step) {
  if (!StoreRemark()) return;
  if (step > 0 && index + 1 < count_) ++index;
  else if (step < 0 && index > 0) --index;
  LoadEntry();
}

void CDialogAuditDetails::OnControlCommand(int id, ControlNotification notification) {
  if (notification != ControlNotification::kClicked) return;
  if (id == kIdNext || id == kIdPrevious) Move(id == kIdNext ? 1 : -1);
  else if (id == kIdLogIn) LogIn();
}

bool CDialogAuditDetails::CanCloseWithOk() { return StoreRemark(); }

}  // namespace kelo::dialogs
