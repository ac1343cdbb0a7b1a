/*
 * Ties a property view control to a storage by way of a working set. BindStorage makes the working
 * set, ConfigureView hands its storage to the view, and edits come back through the event sink as
 * OnPropertyChanged and CheckModified. Next and Finish both reach Save through SavePage, which
 * moves the edits from the view into the working set and from there to the storage. Binding may
 * come before the control exists, because the page configures the view again on initialisation or,
 * with kPrepareAtActivation, at each activation.
 */
#include "frame/dialogs/property_page_prop_view.h"

#include <wx/window.h>

#include <utility>

#include "platform/contracts/view_ids.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "frame/dialogs/missing_value.h"
#include "kits/dialog_kit/registered_message.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/atl/ccomvariant.h"
#include "platform/ui/message_box.h"

namespace kelo::dialogs {

using kelo::views::DIID__IGuiPropertyViewEvents;
using kelo::views::DISPID_PROPERTY_VIEW_ON_CHANGED;
using kelo::views::IGuiPropertyView2;
using kelo::views::pvmReadOnly;
using kelo::views::pvniSelectionChanged;
using kelo::views::pvniValueChanged;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

// The view's gui flag for a read-only page.
constexpr ULONG kGuiReadOnly = 4;
constexpr ULONG kGuiDefault = 2;

}  // namespace

// The sink's callback holds a bare pointer to this page, so it must be disconnected before the
// page goes. OnDestroyWindow clears sink_, which leaves work here only if that call did not
// happen.
CPropertyPagePropView::~CPropertyPagePropView() {
  if (sink_) sink_->Disconnect();
}

void CPropertyPagePropView::BuildContent(CControlDefinitions& list, int width, int height) {
  list.Add("", WS_VISIBLE | WS_TABSTOP, 0, 0, width, height, kIdView,
           CString(kGuidText<kelo::views::CLSID_ComGuiPropertyView>.text));
  GetAnchors().Add(kIdView, kTopLeft, kBottomRight);
}

// Asked of the host anew at each call and null while there is no control, so callers test the
// result.
CComPtr<IGuiPropertyView2> CPropertyPagePropView::GetView() const {
  kelo::ui::CViewControlHost* host = GetEmbedded(kIdView);
  return host ? host->Query<IGuiPropertyView2>() : nullptr;
}

bool CPropertyPagePropView::OnInitDialog() {
  if (!CPropertyPageComplex::OnInitDialog()) return false;
  if (kelo::ui::CViewControlHost* host = GetEmbedded(kIdView)) {
    sink_ = MakeComObject<CEventSink>(DIID__IGuiPropertyViewEvents,
                                      [this](DISPID id, DISPPARAMS* arguments) { OnViewEvent(id, arguments); });
    // Connected before ConfigureView, so that events the view raises while it receives its storage
    // find the page listening.
    sink_->Connect(host->GetControl());
  }
  if (!(options_ & kPrepareAtActivation) && PrepareView()) ConfigureView();
  return true;
}

bool CPropertyPagePropView::OnActivate() {
  if ((options_ & kPrepareAtActivation) && PrepareView()) ConfigureView();
  return CPropertyPageComplex::OnActivate();
}

void CPropertyPagePropView::OnDestroyWindow() {
  // The view drops the storage while its host still exists; the base class handles the destruction
  // last.
  if (CComPtr<IGuiPropertyView2> view = GetView()) view->SetStorage(nullptr);
  if (sink_) sink_->Disconnect();
  sink_ = nullptr;
  CPropertyPageComplex::OnDestroyWindow();
}

void CPropertyPagePropView::ConfigureView() {
  CComPtr<IGuiPropertyView2> view = GetView();
  if (!view) return;
  ULONG mode = view_mode_;
  // A missing or unwritable working set makes the view read-only even without the option. With
  // options_ 2 the view gets pvmReadOnly and gui flag 4; with options_ 0 over an unwritable
  // working set it gets pvmReadOnly but keeps gui flag 2.
  if ((options_ & kReadOnly) || !working_set_ || !working_set_->IsWritable()) mode |= pvmReadOnly;
  view->SetMode(mode);
  view->SetGui((options_ & kReadOnly) ? kGuiReadOnly : kGuiDefault);
  view->SetPropertyType(property_type_);
  view->SetNotifyMask(kNotifyMask);
  // Set last, so that mode, type and notify mask already hold when the view takes the storage.
  // Null empties the view.
  view->SetStorage(working_set_ ? working_set_->GetStorage().GetDispatch() : nullptr);
}

bool CPropertyPagePropView::BindStorage(const CKeloStorage& storage) {
  if (!storage.IsValid()) {
    BindWorkingSet(nullptr);
    return false;
  }
  BindWorkingSet(MakeWorkingSet(storage, (options_ & kWorkingSetOption) != 0));
  // The base MakeWorkingSet gives null, so even a valid storage answers false and leaves the view
  // empty unless the subclass overrides it.
  return working_set_ != nullptr;
}

// Replaces the former working set without committing or discarding it. Without a view only the
// member changes, and a later ConfigureView applies it.
void CPropertyPagePropView::BindWorkingSet(CManagedObjectPtr<IPageWorkingSet> working_set) {
  working_set_ = std::move(working_set);
  ConfigureView();
}

bool CPropertyPagePropView::FocusStorage(const CKeloStorage& storage, bool activate) {
  CComPtr<IGuiPropertyView2> view = GetView();
  if (!view || !storage.IsValid()) return false;
  return SUCCEEDED(view->SetFocusedItem(CComVariant(storage.GetDispatch()), activate ? VARIANT_TRUE : VARIANT_FALSE));
}

bool CPropertyPagePropView::FocusProperty(const CKeloProperty& property, bool activate) {
  CComPtr<IGuiPropertyView2> view = GetView();
  if (!view || !property.IsValid()) return false;
  return SUCCEEDED(view->SetFocusedItem(CComVariant(static_cast<IDispatch*>(property.GetInterface())), activate ? VARIANT_TRUE : VARIANT_FALSE));
}

CKeloProperty CPropertyPagePropView::GetFocusedProperty() const {
  CComPtr<IGuiPropertyView2> view = GetView();
  CComVariant item;
  if (!view || FAILED(view->GetFocusedItem(&item))) return CKeloProperty();
  return CKeloProperty(item);
}

CKeloStorage CPropertyPagePropView::FindFocusedStorage(const CString& names) const {
  CComPtr<IGuiPropertyView2> view = GetView();
  CComVariant item;
  if (!view || FAILED(view->GetFocusedItem(&item))) return CKeloStorage();
  const CKeloProperty property(item);
  // A focused property starts the climb at the storage that holds it; any other item is taken as a
  // storage itself.
  CKeloStorage storage = property.IsValid() ? property.GetParent() : CKeloStorage(item);
  for (; storage.IsValid(); storage = storage.GetParent()) {
    const CString name = storage.GetName();
    // The name is looked up as plain text within the list, so part of a longer name matches too.
    // An empty name would match any list and is therefore passed over.
    if (!name.IsEmpty() && names.Find(name) >= 0) return storage;
  }
  return CKeloStorage();
}

int CPropertyPagePropView::ShowMessage(const CString& text, UINT type) {
  const CString title = GetTexts().GetText(kTextTitle, GetPageMode());
  return kelo::ui::ShowMessageBox(GetWindow(), std::string(ToWx(text).utf8_str()), std::string(ToWx(title).utf8_str()),
                                  type);
}

void CPropertyPagePropView::OnViewEvent(DISPID id, DISPPARAMS* arguments) {
  if (id != DISPID_PROPERTY_VIEW_ON_CHANGED || !arguments || arguments->cArgs < 2) return;
  // The arguments come last first: the item, then the type.
  CComVariant type_value(arguments->rgvarg[1]);
  if (FAILED(type_value.ChangeType(VT_UI4))) return;
  const ULONG type = type_value.ulVal;
  OnPropertyChanged(type, CKeloProperty(arguments->rgvarg[0]));
  if (type == pvniSelectionChanged && GetWindow()) {
    // Posted instead of called, so OnSelectionChanged runs only after the view has returned from
    // its event. A changed value is checked at once.
    PostKeloMessage(GetWindow(), RegisteredMessage(kMsgSelectionChanged));
  } else if (type == pvniValueChanged) {
    CheckModified();
  }
}

void CPropertyPagePropView::OnKeloMessage(UINT message, long parameter) {
  if (message == RegisteredMessage(kMsgSelectionChanged)) {
    OnSelectionChanged();
    return;
  }
  CPropertyPageComplex::OnKeloMessage(message, parameter);
}

void CPropertyPagePropView::OnSessionChanged() {
  UpdateControlStates();
  // Setting the mode again makes the view draw itself anew.
  if (CComPtr<IGuiPropertyView2> view = GetView()) {
    ULONG mode = 0;
    if (SUCCEEDED(view->GetMode(&mode))) view->SetMode(mode);
  }
}

bool CPropertyPagePropView::IsPageModified() {
  CComPtr<IGuiPropertyView2> view = GetView();
  CComVariant dirty;
  if (!view || FAILED(view->IsDirty(&dirty))) return false;
  // An answer of another variant type counts as unmodified, as does a missing view or a failed
  // call.
  return dirty.vt == VT_BOOL && dirty.boolVal == VARIANT_TRUE;
}

// The order matters: Commit takes in the pending edit, validation then sees it, Persist writes it
// to the working set's storage, and CanCommit can judge the written data before the working set
// commits. A failed Persist or working set commit also gives kSaveNothing, so it brings no
// message.
int CPropertyPagePropView::Save() {
  CComPtr<IGuiPropertyView2> view = GetView();
  if (!view) return kSaveNothing;
  if (FAILED(view->Commit())) return kSaveCommitFailed;
  if (!(options_ & kReadOnly) && !AreValuesValid(view)) return kSaveInvalid;
  if (FAILED(view->Persist(0))) return kSaveNothing;
  if (!CanCommit()) return kSaveRefused;
  const bool committed = working_set_ && working_set_->Commit();
  // Refreshed whether or not the working set committed, so the view shows what the storage now
  // holds.
  view->Refresh(0);
  return committed ? kSaved : kSaveNothing;
}

// Only kSaved lets the wizard go on. An invalid value, for example, gives code 2: the subclass's
// text for 2 is extended with the value's label, shown in the footer, and the answer is false. A
// subclass may give a text for kSaved as well.
bool CPropertyPagePropView::SavePage() {
  ClearFooterMessage();
  const int code = Save();
  if (code == kSaveNothing) return false;
  const CString message = GetResultMessage(code);
  if (!message.IsEmpty()) SetFooterMessage(NameRefusedValue(code, message));
  return code == kSaved;
}

// A failed Validate call counts as invalid, so nothing is persisted on an unknown result.
bool CPropertyPagePropView::AreValuesValid(IGuiPropertyView2* view) {
  ULONG colour = 0;
  VARIANT_BOOL valid = VARIANT_FALSE;
  return SUCCEEDED(view->Validate(&colour, &valid)) && valid == VARIANT_TRUE;
}

CString CPropertyPagePropView::FindRefusedValue(IGuiPropertyView2* view) {
  return working_set_ ? FindMissingValue(view, working_set_->GetStorage()) : CString();
}

// A refused save names the value, so that the user need not search a long
// view for it.
CString CPropertyPagePropView::NameRefusedValue(int code, const CString& message) {
  CComPtr<IGuiPropertyView2> view = GetView();
  const CString page = GetTexts().GetText(kTextTitle);
  // When the view's commit fails, the value being edited is the one in focus, so its label is
  // used. An invalid value may be anywhere and is searched for in the working set's storage.
  if (code == kSaveCommitFailed) return NameInvalidValue(message, page, FocusedLabel(view));
  if (code != kSaveInvalid) return message;
  return NameInvalidValue(message, page, FindRefusedValue(view));
}

// Without a working set or view there is nothing to discard. Otherwise the result of Discard
// decides whether the page may be cancelled.
bool CPropertyPagePropView::CanCancel() {
  if (!working_set_ || !GetView()) return true;
  return working_set_->Discard();
}

}  // namespace kelo::dialogs
