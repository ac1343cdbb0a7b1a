/*
 * Shows an in-memory settings store in an embedded property view and writes it back on saving.
 * OnInitDialog makes the store, hands its storage to the view and connects an event sink whose
 * change events lead to CheckModified. IsPageModified asks the view first and then compares the
 * store with snapshot_, a copy taken after loading and after each save. The view and the sink are
 * let go in OnDestroyWindow, while store_ stays with the page.
 */
#include "frame/dialogs/devices/property_page_settings_surface.h"

#include "platform/contracts/view_ids.h"
#include "platform/contracts/view_interfaces.h"
#include "frame/app/profile_settings.h"
#include "frame/dialogs/devices/settings_layout.h"
#include "kits/dialog_kit/window_styles.h"
#include "platform/atl/ccomvariant.h"
#include "platform/ui/view_control.h"

namespace kelo::dialogs {

using kelo::storage::smfSingleWriter;
using kelo::views::DIID__IGuiPropertyViewEvents;
using kelo::views::DISPID_PROPERTY_VIEW_ON_CHANGED;
using kelo::views::IGuiPropertyView2;
using kelo::corelib::CKeloStorage;

namespace {

using namespace settings_layout;

constexpr ULONG kNotifyMask = 64;
constexpr ULONG kChangedType = 12;
constexpr ULONG kModeEdit = 0;
constexpr ULONG kModeReadOnly = 2;
constexpr ULONG kStoreInMemory = 1;

// Null when the page has no embedded host for the view; callers test the result before they use
// it.
CComPtr<IGuiPropertyView2> ViewOf(const CPropertyPageDynamic& page) {
  kelo::ui::CViewControlHost* host = page.GetEmbedded(CPropertyPageSettingsSurface::kIdView);
  return host ? host->Query<IGuiPropertyView2>() : nullptr;
}

}  // namespace

CPropertyPageSettingsSurface::CPropertyPageSettingsSurface(kelo::app::IUserRights& rights) : CPropertyPageSettingsBase(rights) {
  SetText(kTextGroup, kTextSettingsGroup);
  SetText(kTextTitle, 2550u);
}

CPropertyPageSettingsSurface::~CPropertyPageSettingsSurface() {
  if (sink_) sink_->Disconnect();
}

CKeloStorage CPropertyPageSettingsSurface::GetStoreStorage() const {
  return store_ ? store_->GetStorage() : CKeloStorage();
}

void CPropertyPageSettingsSurface::BuildBody(CControlDefinitions& list, int width, int height) {
  list.Add("", WS_VISIBLE | WS_TABSTOP, 0, 0, width, height, kIdView,
           CString(kGuidText<kelo::views::CLSID_ComGuiPropertyView>.text));
  GetAnchors().Add(kIdView, kTopLeft, kBottomRight);
}

bool CPropertyPageSettingsSurface::OnInitDialog() {
  if (!CPropertyPageSettingsBase::OnInitDialog()) return false;
  auto store = std::make_unique<kelo::app::CKeloStoreSettingsSurface>();
  // Without its store the page stays empty and reports no change.
  if (!store->Create(kStoreInMemory) || !store->Describe()) return true;
  // Taken over only after both Create and Describe succeeded, so a non-null store_ means a usable
  // store. The other methods rely on that test.
  store_ = std::move(store);
  CComPtr<IGuiPropertyView2> view = ViewOf(*this);
  if (!view) return true;
  // The view keeps its column widths in the program's own profile key.
  view->SetRegistry(CComVariant(kelo::app::CProfileSettings::GetProfileKeyPath()));
  view->SetNotifyMask(kNotifyMask);
  view->SetStorage(store_->GetStorage().GetDispatch());
  if (kelo::ui::CViewControlHost* host = GetEmbedded(kIdView)) {
    // The handler captures this, so the sink must be disconnected before the page goes. Event
    // arguments arrive last first: with two of them, rgvarg[1] is the first one, the type.
    sink_ = MakeComObject<CEventSink>(DIID__IGuiPropertyViewEvents, [this](DISPID id, DISPPARAMS* arguments) {
      if (id != DISPID_PROPERTY_VIEW_ON_CHANGED || !arguments || arguments->cArgs < 2) return;
      CComVariant type(arguments->rgvarg[1]);
      if (SUCCEEDED(type.ChangeType(VT_UI4)) && type.ulVal == kChangedType) CheckModified();
    });
    sink_->Connect(host->GetControl());
  }
  TakeSnapshot();
  OnSessionChanged();
  return true;
}

void CPropertyPageSettingsSurface::OnSessionChanged() {
  CPropertyPageSettingsBase::OnSessionChanged();
  if (CComPtr<IGuiPropertyView2> view = ViewOf(*this)) view->SetMode(MayChangeOptions() ? kModeEdit : kModeReadOnly);
}

// The sink goes first, so that taking the storage away from the view cannot call back into a page
// that is closing.
void CPropertyPageSettingsSurface::OnDestroyWindow() {
  if (sink_) sink_->Disconnect();
  sink_ = nullptr;
  if (CComPtr<IGuiPropertyView2> view = ViewOf(*this)) view->SetStorage(nullptr);
  CPropertyPageSettingsBase::OnDestroyWindow();
}

void CPropertyPageSettingsSurface::TakeSnapshot() {
  // A fresh temporary storage each time, so nothing of the previous snapshot remains in the new
  // one.
  snapshot_ = CKeloStorage::CreateTemporary(smfSingleWriter);
  if (snapshot_.IsValid() && store_) snapshot_.AddCopyOf(store_->GetStorage(), false);
}

bool CPropertyPageSettingsSurface::IsPageModified() {
  if (!store_) return false;
  if (CComPtr<IGuiPropertyView2> view = ViewOf(*this)) {
    CComVariant dirty;
    if (SUCCEEDED(view->IsDirty(&dirty)) && dirty.vt == VT_BOOL && dirty.boolVal == VARIANT_TRUE) return true;
  }
  // Compare is true for equal contents. Without a valid snapshot there is nothing to compare with,
  // and the page counts as modified.
  return !snapshot_.IsValid() || !store_->GetStorage().Compare(snapshot_, nullptr);
}

bool CPropertyPageSettingsSurface::SavePage() {
  if (!store_) return true;
  // The order matters: the view commits, the store is applied, and only then is the snapshot
  // taken. An earlier snapshot would miss what the commit put into the store, and the page would
  // still count as modified.
  if (CComPtr<IGuiPropertyView2> view = ViewOf(*this)) view->Commit();
  store_->Apply();
  TakeSnapshot();
  return true;
}

}  // namespace kelo::dialogs
