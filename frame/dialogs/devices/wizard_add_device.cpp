#include "frame/dialogs/devices/wizard_add_device.h"

#include "frame/app/audit.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/wrappers/engine_devices.h"
#include "frame/configurators/auditor.h"
#include "frame/dialogs/devices/device_section_ids.h"
#include "frame/dialogs/devices/device_texts.h"
#include "frame/dialogs/devices/property_page_device_finish.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "store/kelo_store_object_device.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreObjectDevice;
using kelo::user::IEngineUser;
using kelo::corelib::CKeloStorage;

using kelo::database::IEngineDatabase;
namespace {

constexpr ULONG kChangeAdded = 2;
constexpr ULONG kRightAdd = 4;
// Bits of "Storage"/"CommitPolicy".
constexpr DWORD kCommitDatabase = 0x2;
constexpr DWORD kCommitUsers = 0x4;

}  // namespace

CWizardAddDevice::CWizardAddDevice(const AuditServices& services) : services_(services) {
  SetSheetCaption(LoadDialogText(device_texts::kWizardCaption));
  for (CPropertyPage* page : std::initializer_list<CPropertyPage*>{&welcome_, &companies_, &devices_, &device_settings_,
                                                                   &connection_type_, &connection_parameters_,
                                                                   &finished_})
    AddPage(page);
}

CWizardAddDevice::~CWizardAddDevice() = default;

bool CWizardAddDevice::SetCatalogue(const CKeloStorage& storage) { return (catalogue_ = storage).IsValid(); }
bool CWizardAddDevice::SetModel(const CKeloStorage& storage) { return (model_ = storage).IsValid(); }
bool CWizardAddDevice::SetConnection(const CKeloStorage& storage) { return (connection_ = storage).IsValid(); }

bool CWizardAddDevice::SetManufacturer(const CString& maker) {
  manufacturer_ = maker;
  return true;
}

CKeloStorage CWizardAddDevice::GetModels() const {
  return catalogue_.IsValid() ? catalogue_.GetStorage(device_ids::kDeviceList) : CKeloStorage();
}

CKeloStorage CWizardAddDevice::FileNewDevice() {
  CComPtr<IEngineDatabase> database = services_.engines.Database();
  CComPtr<IDispatch> root;
  if (!database || FAILED(database->GetDatabase(&root)) || !root) return CKeloStorage();
  const CKeloStorage list = CKeloStorage(root.Get()).GetStorage(device_ids::kDeviceList);
  const CKeloStorage device = FileDevice(list, model_, connection_);
  if (!device.IsValid()) return device;
  // A device its commit did not keep would be gone at the next start while
  // the user takes it as added: it is taken back and the page refuses.
  const DWORD policy = kelo::app::CProfileSettings::GetCommitPolicy();
  if ((policy & kCommitDatabase) && FAILED(database->Commit())) {
    list.RemoveStorage(device);
    return CKeloStorage();
  }

  // The device is filed: what follows may fail without taking it back.
  list.NotifyClients(kChangeAdded, device.GetDispatch());
  if (CComPtr<IEngineUser> users = services_.engines.User(); users && (policy & kCommitUsers)) users->Commit();
  if (kelo::configurators::IsChangeAudited(services_.rights.GetUserSession(), [&] {
        return services_.rights.IsAuditEnabled(CComBSTR(CKeloStoreObjectDevice::GetStorageName()), kRightAdd);
      }))
    kelo::app::AddAuditEntry(services_.engines, services_.rights, CKeloStoreObjectDevice::GetStorageName(), kRightAdd,
                             kelo::configurators::AuditEntryState(device), CComVariant());
  if (kelo::app::CProfileSettings::GetConnectAfterCreate())
    kelo::app::CEngineDevices(services_.engines).CreateAndConnect(device);
  return device;
}

}  // namespace kelo::dialogs
