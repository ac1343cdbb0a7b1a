#include "frame/dialogs/devices/property_page_device_devices.h"

#include <wx/listbox.h>

#include <cstdint>

#include "frame/app/wrappers/engine_devices.h"
#include "frame/dialogs/devices/device_texts.h"
#include "frame/dialogs/devices/model_line.h"

namespace kelo::dialogs {

using kelo::storage::smfTemporary;
using kelo::corelib::CKeloStorage;

CPropertyPageDeviceDevices::CPropertyPageDeviceDevices() {
  SetText(kTextTitle, device_texts::kWizardCaption);
  SetText(kTextHeaderTitle, device_texts::kModelsTitle);
  SetText(kTextHeaderLine, device_texts::kModelsLine);
}

bool CPropertyPageDeviceDevices::OnActivate() {
  NotifyPage();
  return CPropertyPageListbox::OnActivate();
}

void CPropertyPageDeviceDevices::OnPageNotify() {
  CString maker;
  GetString(kLocalMaker, &maker);
  if (filled_ && maker == filled_for_) return;
  Fill(maker);
}

void CPropertyPageDeviceDevices::Fill(const CString& maker) {
  wxListBox* list = GetList();
  if (!list) return;
  SetBusy(true);
  list->Disable();
  list->Clear();
  filled_ = true;
  filled_for_ = maker;
  CStringArray lines;
  GetStringArray(kLocalLines, &lines);
  for (int i = 0; i < lines.GetSize(); ++i) {
    ModelLine line;
    if (!ModelLine::Parse(lines[i], &line) || !IsModelOfMaker(lines[i], maker)) continue;
    list->Append(ToWx(line.type_name), reinterpret_cast<void*>(static_cast<std::intptr_t>(i)));
  }
  SelectSingle();
  list->Enable();
  SetBusy(false);
  UpdateWizardButtons();
}

bool CPropertyPageDeviceDevices::SavePage() {
  wxListBox* list = GetList();
  if (!list || list->GetSelection() == wxNOT_FOUND) return false;
  const auto index = static_cast<int>(reinterpret_cast<std::intptr_t>(list->GetClientData(list->GetSelection())));
  CStringArray lines;
  ModelLine line;
  if (!GetStringArray(kLocalLines, &lines) || index >= lines.GetSize() || !ModelLine::Parse(lines[index], &line))
    return false;
  CStringArray parameters;
  parameters.Add(line.module_class);
  parameters.Add(line.type_id);
  CKeloStorage draft = CKeloStorage::CreateTemporary(smfTemporary);
  if (!draft.IsValid() || !kelo::app::CEngineDevices().Construct(parameters, draft)) return false;
  return SetStorage(kLocalDraft, draft);
}

}  // namespace kelo::dialogs
