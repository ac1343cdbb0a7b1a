#include "frame/dialogs/devices/property_page_device_section.h"

#include "frame/dialogs/devices/device_section_ids.h"
#include "frame/dialogs/devices/device_texts.h"
#include "frame/configurators/working_set_storage.h"

namespace kelo::dialogs {

using kelo::views::IGuiPropertyView2;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

CPropertyPageDeviceSection::CPropertyPageDeviceSection() : CPropertyPagePropView(kPrepareAtActivation) {
  SetText(kTextTitle, device_texts::kWizardCaption);
}

CManagedObjectPtr<IPageWorkingSet> CPropertyPageDeviceSection::MakeWorkingSet(const CKeloStorage& storage, bool) {
  // A draft of a new device: nothing to audit until it is added.
  auto working_set =
      MakeManagedAs<IPageWorkingSet, configurators::CWorkingSetStorage>(storage, configurators::kNoSnapshot);
  working_set->SetFlags(configurators::kPermitWithoutAuditor);
  return working_set;
}

bool CPropertyPageDeviceSection::PrepareView() {
  CKeloStorage source;
  GetStorage(kLocalSource, &source);
  const CKeloStorage section = source.IsValid() ? GetSection(source) : CKeloStorage();
  if (GetWorkingSet() && section.IsValid() && GetWorkingSet()->GetStorage().GetUnknown() == section.GetUnknown())
    return false;  // the same section again keeps the view and its edits
  if (!BindStorage(section)) return false;
  if (CComPtr<IGuiPropertyView2> view = GetView()) {
    ULONG colour = 0;
    VARIANT_BOOL valid = VARIANT_FALSE;
    view->Validate(&colour, &valid);
  }
  // BindStorage has configured the view already.
  return false;
}

CPropertyPageDeviceInformation::CPropertyPageDeviceInformation() {
  SetText(kTextHeaderTitle, device_texts::kInformationTitle);
  SetText(kTextHeaderLine, device_texts::kInformationLine);
}

CKeloStorage CPropertyPageDeviceInformation::GetSection(const CKeloStorage& draft) const {
  return draft.GetStorage(device_ids::kInformation);
}

CPropertyPageDeviceConnection::CPropertyPageDeviceConnection() {
  SetText(kTextHeaderTitle, device_texts::kConnectionTitle);
  SetText(kTextHeaderLine, device_texts::kConnectionLine);
}

}  // namespace kelo::dialogs
