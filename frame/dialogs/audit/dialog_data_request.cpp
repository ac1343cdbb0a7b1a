#include "frame/dialogs/audit/dialog_data_request.h"

#include <wx/button.h>

#include <string>

#include "platform/contracts/view_ids.h"
#include "platform/contracts/view_interfaces.h"
#include "frame/dialogs/audit/audit_texts.h"
#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/class_factory.h"
#include "platform/com/guid_text.h"
#include "platform/sys/clock.h"
#include "platform/ui/message_box.h"
#include "store/kelo_store_password.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreFilePassWord;
using kelo::storage::sofNoCreate;
using kelo::views::IGuiPropertyView;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

constexpr UINT kTextCaption = 4920;
constexpr UINT kTextPasswordEmpty = 4921;
constexpr UINT kTextPasswordNotRepeated = 4922;
constexpr UINT kTextPasswordsDiffer = 4923;
constexpr int kTickMs = 500;
constexpr int kWidth = 265;
constexpr int kHeight = 100;

ULONGLONG Now() { return kelo::sys::CurrentClock().MonotonicMilliseconds(); }

// A form that sets a password and still needs the person: the row to fill
// and the text that says why the form is not taken yet.
struct UnfinishedPassword {
  CKeloProperty row;
  UINT reason = 0;
};

// The new password while it is empty, its repetition while it is empty or
// differs. No row when the form is complete or sets no password.
UnfinishedPassword FindUnfinishedPassword(const CKeloStorage& storage) {
  if (!storage.IsValid() || !CKeloStoreFilePassWord::IsKindOf(storage)) return {};
  const CKeloProperty new_password = storage.GetProperty(CKeloStoreFilePassWord::NEW_PASSWORD, sofNoCreate);
  if (!new_password.IsValid()) return {};
  const CKeloStoreFilePassWord form(storage);
  if (form.GetNewPassword().IsEmpty()) return {new_password, kTextPasswordEmpty};
  const CKeloProperty repetition = storage.GetProperty(CKeloStoreFilePassWord::REPETITION, sofNoCreate);
  if (form.GetRepetition().IsEmpty()) return {repetition, kTextPasswordNotRepeated};
  if (form.GetNewPassword() != form.GetRepetition()) return {repetition, kTextPasswordsDiffer};
  return {};
}

// Whether the property view control can be made here: without it the
// dialog shows an empty area rather than failing.
bool IsViewInstalled() {
  CComPtr<IUnknown> probe;
  return SUCCEEDED(CoCreateInstance(kelo::views::CLSID_ComGuiPropertyView, nullptr, CLSCTX_ALL, IID_IUnknown,
                                    reinterpret_cast<void**>(&probe))) &&
         probe;
}

}  // namespace

CDialogDataRequest::CDialogDataRequest() : timer_(this) {
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Tick(); });
}

CDialogDataRequest::~CDialogDataRequest() { Release(); }

bool CDialogDataRequest::BuildTemplate() {
  const int u = CDynamicDialogTemplateExt::GetMetric(0);
  CControlDefinitions buttons;
  AddStandardButtons(buttons, kButtonOk | kButtonCancel);
  const int button_width = buttons.GetBounds().cx;
  CControlDefinitions list;
  if (IsViewInstalled()) {
    list.Add("", WS_VISIBLE | WS_TABSTOP, u, u, kWidth - 4 * u - button_width, kHeight - 2 * u, kIdView,
             CString(kGuidText<kelo::views::CLSID_ComGuiPropertyView>.text));
    GetAnchors().Add(kIdView, kTopLeft, kBottomRight);
  }
  buttons.Offset(kWidth - button_width - u, 3 * u / 2);
  list.Append(buttons);
  return GetTemplateBuilder().AddControls(
      {LoadAuditText(kTextCaption), "", WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME, kWidth,
       kHeight},
      list);
}

bool CDialogDataRequest::OnInitControls() {
  if (kelo::ui::CViewControlHost* host = GetEmbedded(kIdView)) {
    // The password typed and Enter: the form is done.
    if (wxWindow* window = host->GetWindow()) PassEnterToDefaultButton(*window);
    if (CComPtr<IGuiPropertyView> view = host->Query<IGuiPropertyView>()) {
      view->SetMode(0);
      if (storage_.IsValid()) {
        view->SetStorage(storage_.GetDispatch());
        view->SetFocusedItem(CComVariant(), VARIANT_TRUE);
      }
    }
  }
  if (wait_seconds_ > 0) {
    if (wxWindow* ok = GetControl(IDOK)) {
      ok->Disable();
      ok_text_ = ok->GetLabel();
    }
    start_ms_ = Now();
    timer_.Start(kTickMs);
    Tick();
  }
  return true;
}

void CDialogDataRequest::Tick() {
  wxWindow* ok = GetControl(IDOK);
  if (!ok || wait_seconds_ == 0) return;
  const ULONGLONG elapsed = (Now() - start_ms_) / 1000;
  if (elapsed >= wait_seconds_) {
    ok->Enable();
    ok->SetLabel(ok_text_);
    timer_.Stop();
    wait_seconds_ = 0;
    return;
  }
  const wxString remaining = std::to_string(wait_seconds_ - elapsed);
  if (ok->GetLabel() != remaining) ok->SetLabel(remaining);
}

bool CDialogDataRequest::CanCloseWithOk() {
  CComPtr<IGuiPropertyView> view;
  if (kelo::ui::CViewControlHost* host = GetEmbedded(kIdView)) view = host->Query<IGuiPropertyView>();
  if (view) view->Commit();
  wxWindow* ok = GetControl(IDOK);
  if (ok && !ok->IsEnabled()) return false;
  // An Enter that reached the default button before the new password was
  // typed and repeated would hand the engine an empty or unconfirmed one;
  // the form says why it stays and opens the row to fill for typing.
  const UnfinishedPassword unfinished = FindUnfinishedPassword(storage_);
  if (!unfinished.row.IsValid()) return true;
  kelo::ui::ShowMessageBox(this, ToWx(LoadAuditText(unfinished.reason)).utf8_string(),
                           ToWx(LoadAuditText(kTextCaption)).utf8_string(), kelo::ui::MB_OK | kelo::ui::MB_ICONWARNING);
  if (view) view->SetFocusedItem(CComVariant(static_cast<IDispatch*>(unfinished.row.GetInterface())), VARIANT_TRUE);
  return false;
}

void CDialogDataRequest::OnEndDialog() {
  Release();
  CDialogDynamic::OnEndDialog();
}

void CDialogDataRequest::Release() {
  timer_.Stop();
  if (kelo::ui::CViewControlHost* host = GetEmbedded(kIdView))
    if (CComPtr<IGuiPropertyView> view = host->Query<IGuiPropertyView>()) view->SetStorage(nullptr);
}

}  // namespace kelo::dialogs
