#include "frame/dialogs/devices/property_page_device_connection_type.h"

#include <wx/listbox.h>

#include <cstdint>

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "frame/app/application_services.h"
#include "frame/app/profile_settings.h"
#include "frame/dialogs/devices/device_section_ids.h"
#include "frame/dialogs/devices/device_texts.h"
#include "frame/dialogs/surveillance_mode.h"
#include "store/kelo_store_device_connection.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreDeviceConnection;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

namespace {

constexpr ULONG kFlagTraceOnly = 0x1;
constexpr ULONG kPropName = 4;

// Outside surveillance mode the tracing connection stays hidden whatever
// the profile says.
bool IsTraceConnectionOn() {
  return IsSurveillanceMode(kelo::app::ApplicationEnginesOrNone()) && kelo::app::CProfileSettings::GetTraceConnection();
}

}  // namespace

CPropertyPageDeviceConnectionType::CPropertyPageDeviceConnectionType() {
  SetText(kTextTitle, device_texts::kWizardCaption);
  SetText(kTextHeaderTitle, device_texts::kConnectionTypeTitle);
  SetText(kTextHeaderLine, device_texts::kConnectionTypeLine);
}

bool CPropertyPageDeviceConnectionType::OnActivate() {
  Fill();
  SelectSingle();
  return CPropertyPageListbox::OnActivate();
}

void CPropertyPageDeviceConnectionType::Fill() {
  wxListBox* list = GetList();
  if (!list) return;
  list->Clear();
  connections_.clear();
  CKeloStorage draft;
  GetStorage(kLocalDraft, &draft);
  const CKeloStorage offered = draft.IsValid() ? draft.GetStorage(device_ids::kConnections) : CKeloStorage();
  if (!offered.IsValid()) return;
  const bool trace = IsTraceConnectionOn();
  CKeloStorageEnumerator children(offered.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
    const CKeloStorage section = child.GetStorage(device_ids::kConnection);
    if (!section.IsValid() || !section.IsClass(device_ids::kConnection)) continue;
    const CKeloStoreDeviceConnection connection(section);
    if ((connection.GetFlags() & kFlagTraceOnly) && !trace) continue;
    connections_.push_back(section);
    list->Append(ToWx(connection.GetPropertyText(kPropName)),
                 reinterpret_cast<void*>(static_cast<std::intptr_t>(connections_.size() - 1)));
  }
}

bool CPropertyPageDeviceConnectionType::SavePage() {
  wxListBox* list = GetList();
  if (!list || list->GetSelection() == wxNOT_FOUND) return false;
  const auto index = static_cast<size_t>(reinterpret_cast<std::intptr_t>(list->GetClientData(list->GetSelection())));
  if (index >= connections_.size()) return false;
  return SetStorage(kLocalConnection, connections_[index]);
}

}  // namespace kelo::dialogs
