#include "frame/dialogs/devices/property_page_device_manufacturers.h"

#include <wx/listbox.h>

#include <set>
#include <string>

#include "frame/app/wrappers/engine_devices.h"
#include "frame/dialogs/devices/device_texts.h"
#include "frame/dialogs/devices/model_line.h"
#include "platform/atl/ccomvariant.h"
#include "store/kelo_store_device.h"
#include "store/kelo_store_devices.h"

namespace kelo::dialogs {

using kelo::devices_engine::IEngineDevicesCollection;
using kelo::storage::smfTemporary;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreDevices;

CPropertyPageDeviceManufacturers::CPropertyPageDeviceManufacturers() {
  SetText(kTextTitle, device_texts::kWizardCaption);
  SetText(kTextHeaderTitle, device_texts::kMakersTitle);
  SetText(kTextHeaderLine, device_texts::kMakersLine);
}

bool CPropertyPageDeviceManufacturers::OnActivate() {
  NotifyPage();
  return CPropertyPageListbox::OnActivate();
}

void CPropertyPageDeviceManufacturers::OnPageNotify() {
  CStringArray lines;
  if (GetStringArray(kLocalLines, &lines) && lines.GetSize() > 0) return;
  Fill();
}

void CPropertyPageDeviceManufacturers::Fill() {
  wxListBox* list = GetList();
  if (!list) return;
  SetBusy(true);
  list->Disable();
  list->Clear();
  CStringArray lines;
  std::set<std::string> makers;
  CComPtr<IEngineDevicesCollection> collection = kelo::app::CEngineDevices().GetCollection();
  while (collection) {
    CManagedObjectPtr<CKeloStoreDevices> models = CKeloStoreDevices::CreateTemporary(smfTemporary);
    if (!models) break;
    CComVariant target(models->GetStorage().GetDispatch());
    if (FAILED(collection->Next(&target))) break;
    for (auto model = models->GetFirst(); model; model = models->GetNext()) {
      ModelLine line;
      if (!ModelLine::FromModel(model->GetStorage(), &line)) continue;
      lines.Add(line.Format());
      if (makers.insert(line.maker.str()).second) list->Append(ToWx(line.maker));
    }
  }
  SetStringArray(kLocalLines, lines);
  list->Enable();
  SetBusy(false);
  UpdateWizardButtons();
}

bool CPropertyPageDeviceManufacturers::SavePage() {
  wxListBox* list = GetList();
  if (!list || list->GetSelection() == wxNOT_FOUND) return false;
  return SetString(kLocalMaker, FromWx(list->GetString(list->GetSelection())));
}

}  // namespace kelo::dialogs
