/*
 * Builds the seven pages of the device wizard and decides the order in which they follow each
 * other. Pages pass their results on through numbered sheet values: the makers page and the models
 * page share the lines and the maker, and the draft and the connection travel on to the finish
 * page. Moving forward or back is arithmetic on the page keys, so the keys must stay consecutive
 * and in page order.
 */
#include "frame/dialogs/devices/wizard_device.h"

#include <memory>

#include "frame/app/collection_rights_needed.h"
#include "frame/dialogs/devices/device_texts.h"
#include "frame/dialogs/devices/property_page_device_connection_type.h"
#include "frame/dialogs/devices/property_page_device_devices.h"
#include "frame/dialogs/devices/property_page_device_finish.h"
#include "frame/dialogs/devices/property_page_device_manufacturers.h"
#include "frame/dialogs/devices/property_page_device_section.h"
#include "kits/dialog_kit/property_page_message.h"
#include "kits/dialog_kit/wizard_buttons.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_object_device.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreDevices;

using kelo::store::CKeloStoreObjectDevice;

using namespace device_wizard;

CWizardDevice::CWizardDevice(CKeloStoreDevices* devices) : CPropertySheetDynamic(Mode::kWizard), devices_(devices) {
  SetSheetCaption(LoadDialogText(device_texts::kWizardCaption));
  SetTreeViewMode(false);
}

CWizardDevice::~CWizardDevice() = default;

bool CWizardDevice::IsAvailable() {
  kelo::app::CCollectionRightsNeeded rights;
  for (ULONG right : {kRightModify, kRightModify, kRightAdd}) rights.Add(CKeloStoreObjectDevice::GetStorageName(), right);
  return rights.IsGranted();
}

// LinkValue ties a sheet value to a page's own local number, and pages that link the same sheet
// value work on the same data. A page that needs another value must link it here, before it is
// added.
void CWizardDevice::CreatePages() {
  auto welcome = std::make_unique<CPropertyPageMessage>(device_texts::kWelcomeText);
  welcome->SetText(kTextTitle, device_texts::kWizardCaption);
  welcome->SetText(kTextHeaderTitle, device_texts::kWelcomeTitle);
  // Ownership moves into the sheet here, so the page has to be set up before this call and must
  // not be touched through the local pointer afterwards.
  AddPage(std::move(welcome), kKeyMessage);

  auto makers = std::make_unique<CPropertyPageDeviceManufacturers>();
  makers->LinkValue(kValueLines, CPropertyPageDeviceManufacturers::kLocalLines);
  makers->LinkValue(kValueMaker, CPropertyPageDeviceManufacturers::kLocalMaker);
  AddPage(std::move(makers), kKeyMakers);

  auto models = std::make_unique<CPropertyPageDeviceDevices>();
  models->LinkValue(kValueLines, CPropertyPageDeviceDevices::kLocalLines);
  models->LinkValue(kValueMaker, CPropertyPageDeviceDevices::kLocalMaker);
  models->LinkValue(kValueDraft, CPropertyPageDeviceDevices::kLocalDraft);
  AddPage(std::move(models), kKeyModels);

  auto information = std::make_unique<CPropertyPageDeviceInformation>();
  // This page and the connection page use the same local number, kLocalSource, for different sheet
  // values: here it is the model draft, there the connection section.
  information->LinkValue(kValueDraft, CPropertyPageDeviceSection::kLocalSource);
  AddPage(std::move(information), kKeyInformation);

  auto types = std::make_unique<CPropertyPageDeviceConnectionType>();
  types->LinkValue(kValueDraft, CPropertyPageDeviceConnectionType::kLocalDraft);
  types->LinkValue(kValueConnection, CPropertyPageDeviceConnectionType::kLocalConnection);
  AddPage(std::move(types), kKeyConnectionType);

  auto connection = std::make_unique<CPropertyPageDeviceConnection>();
  connection->LinkValue(kValueConnection, CPropertyPageDeviceSection::kLocalSource);
  AddPage(std::move(connection), kKeyConnection);

  // The device list goes to this page alone. A null list is passed on as it is.
  auto finish = std::make_unique<CPropertyPageDeviceFinish>(devices_.Get());
  finish->LinkValue(kValueDraft, CPropertyPageDeviceFinish::kLocalDraft);
  finish->LinkValue(kValueConnection, CPropertyPageDeviceFinish::kLocalConnection);
  AddPage(std::move(finish), kKeyFinish);
}

// The next page is the one with the next key: the welcome (100) leads to the makers (101), the
// connection (105) to the finish (106). A null page, the finish page and a key outside the range
// give -1.
int CWizardDevice::GetNextPage(const CPropertyPageDynamic* page) {
  if (!page || page->GetKey() < kKeyMessage || page->GetKey() >= kKeyFinish) return -1;
  return FindPageIndex(page->GetKey() + 1);
}

// The models page (102) is the first with a way back, to 101, and the finish page (106) goes back
// to 105.
int CWizardDevice::GetPrevPage(const CPropertyPageDynamic* page) {
  // The makers page has no way back to the welcome.
  if (!page || page->GetKey() <= kKeyMakers || page->GetKey() > kKeyFinish) return -1;
  return FindPageIndex(page->GetKey() - 1);
}

bool CWizardDevice::IsFinishPage(const CPropertyPageDynamic* page) { return page && page->GetKey() == kKeyFinish; }

}  // namespace kelo::dialogs
