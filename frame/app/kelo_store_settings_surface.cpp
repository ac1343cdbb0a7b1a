#include "frame/app/kelo_store_settings_surface.h"

#include "platform/contracts/storage_interfaces.h"
#include "frame/app/message_ids.h"
#include "frame/app/profile_settings.h"
#include "store/storage_client.h"

namespace kelo::app {

using kelo::storage::spcBox;
using kelo::storage::spcDialog;
using kelo::storage::sptBoolean;
using kelo::storage::sptColor;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;


using kelo::store::CKeloStore;
namespace {

// The property view's codes.
constexpr ULONG kDisplayValue = 56;
constexpr ULONG kDisplayCaption = 57;
constexpr ULONG kControlBox = spcBox;
constexpr ULONG kControlDialog = spcDialog;

void Caption(const CKeloStorage& section, UINT name) {
  CKeloProperty caption = section.CreateProperty(3);
  caption.SetName(kelo::store::TextId(name));
  caption.SetDisplay(kDisplayCaption);
}

void Colour(const CKeloStorage& section, ULONG id, UINT name, COLORREF value, COLORREF fallback) {
  CKeloProperty colour = section.CreateProperty(id);
  colour.SetName(kelo::store::TextId(name));
  colour.SetDisplay(kDisplayValue);
  colour.SetControl(kControlDialog);
  colour.SetType(sptColor);
  CComVariant preset(static_cast<unsigned int>(fallback), VT_UI4);
  colour.GetInterface()->SetDefault(preset);
  colour.SetValueULong(value, false, true);
}

template <class T>
CManagedObjectPtr<T> Section(CKeloStore& parent) {
  CKeloStorage child = parent.OpenChildStorage(T::GetClassId(), T::GetStorageName(), true, false);
  if (!child.IsValid()) return nullptr;
  CManagedObjectPtr<T> store = MakeManaged<T>(child);
  return store->HasNode() ? store : nullptr;
}

CKeloStorage OfClass(const CKeloStorage& storage, LPCSTR class_id) {
  return CKeloStore::IsOfClass(storage, class_id) ? storage : CKeloStorage();
}

}  // namespace

CKeloStoreSettingsSurfaceColors::CKeloStoreSettingsSurfaceColors(const CKeloStorage& storage)
    : CKeloStore(OfClass(storage, GetClassId())) {}

bool CKeloStoreSettingsSurfaceColors::Describe() {
  if (!HasNode()) return false;
  Caption(storage_, kStrSurfaceColors);
  Colour(storage_, 4, kStrSurfaceColorReleaseYes, CProfileSettings::GetColorReleaseYes(), 0xFF0000);
  Colour(storage_, 5, kStrSurfaceColorReleaseNo, CProfileSettings::GetColorReleaseNo(), 0x3232FF);
  return true;
}

bool CKeloStoreSettingsSurfaceColors::Apply() {
  if (!HasNode()) return false;
  if (CKeloProperty yes = GetProperty(4); yes.IsValid()) CProfileSettings::SetColorReleaseYes(yes.GetValueULong());
  if (CKeloProperty no = GetProperty(5); no.IsValid()) CProfileSettings::SetColorReleaseNo(no.GetValueULong());
  return true;
}

CKeloStoreSettingsSurfaceDialogClearing::CKeloStoreSettingsSurfaceDialogClearing(const CKeloStorage& storage)
    : CKeloStore(OfClass(storage, GetClassId())) {}

bool CKeloStoreSettingsSurfaceDialogClearing::Describe() {
  if (!HasNode()) return false;
  Caption(storage_, kStrSurfaceDialogClearing);
  CKeloProperty radio = storage_.CreateProperty(4);
  radio.SetName(kelo::store::TextId(kStrSurfaceComboAsRadio));
  radio.SetDisplay(kDisplayValue);
  radio.SetControl(kControlBox);
  radio.SetType(sptBoolean);
  radio.SetValueBool(CProfileSettings::GetComboAsRadio(), false, true);
  return true;
}

bool CKeloStoreSettingsSurfaceDialogClearing::Apply() {
  if (!HasNode()) return false;
  if (CKeloProperty radio = GetProperty(4); radio.IsValid()) CProfileSettings::SetComboAsRadio(radio.GetValueBool());
  return true;
}

CKeloStoreSettingsSurfaceDialogs::CKeloStoreSettingsSurfaceDialogs(const CKeloStorage& storage)
    : CKeloStore(OfClass(storage, GetClassId())) {}

CManagedObjectPtr<CKeloStoreSettingsSurfaceDialogClearing> CKeloStoreSettingsSurfaceDialogs::GetClearing() {
  return Section<CKeloStoreSettingsSurfaceDialogClearing>(*this);
}

bool CKeloStoreSettingsSurfaceDialogs::Describe() {
  if (!HasNode()) return false;
  Caption(storage_, kStrSurfaceDialogs);
  CManagedObjectPtr<CKeloStoreSettingsSurfaceDialogClearing> clearing = GetClearing();
  return clearing && clearing->Describe();
}

CManagedObjectPtr<CKeloStoreSettingsSurfaceColors> CKeloStoreSettingsSurface::GetColors() {
  return Section<CKeloStoreSettingsSurfaceColors>(*this);
}

CManagedObjectPtr<CKeloStoreSettingsSurfaceDialogs> CKeloStoreSettingsSurface::GetDialogs() {
  return Section<CKeloStoreSettingsSurfaceDialogs>(*this);
}

bool CKeloStoreSettingsSurface::Describe() {
  CManagedObjectPtr<CKeloStoreSettingsSurfaceColors> colors = GetColors();
  CManagedObjectPtr<CKeloStoreSettingsSurfaceDialogs> dialogs = GetDialogs();
  const bool described_colors = colors && colors->Describe();
  const bool described_dialogs = dialogs && dialogs->Describe();
  return described_colors && described_dialogs;
}

bool CKeloStoreSettingsSurface::Apply() {
  bool applied = false;
  if (CManagedObjectPtr<CKeloStoreSettingsSurfaceColors> colors = GetColors()) applied = colors->Apply();
  if (CManagedObjectPtr<CKeloStoreSettingsSurfaceDialogs> dialogs = GetDialogs())
    if (CManagedObjectPtr<CKeloStoreSettingsSurfaceDialogClearing> clearing = dialogs->GetClearing())
      applied = clearing->Apply() && applied;
  return applied;
}

}  // namespace kelo::app
