#include "frame/configurators/configurator_executer_clearing_export.h"

#include <memory>
#include <span>
#include <string>
#include <utility>

#include "platform/crypto/certificate/cipher_data.h"
#include "frame/app/kelo_store_facility_ext.h"
#include "frame/app/kelo_store_file_facility.h"
#include "frame/app/profile_settings.h"
#include "frame/configurators/configurator_worker_wait.h"

namespace kelo::configurators {

using kelo::crypto::CCipherData;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CConfiguratorExecuterClearingExport::CConfiguratorExecuterClearingExport(
    CManagedObjectPtr<CConfiguratorNotifier> notifier, CManagedObjectPtr<CConfiguratorTargets> targets)
    : CConfiguratorExecuter(std::move(notifier)), targets_(std::move(targets)) {}

CConfiguratorExecuterClearingExport::~CConfiguratorExecuterClearingExport() { Cancel(); }

LONG CConfiguratorExecuterClearingExport::Execute(LONG argument) {
  if (!targets_) return kResultFailed;
  if (!worker_) {
    Notify(kTextClearingExportBegins);
    auto worker = MakeManaged<kelo::app::CWorkerThreadFacility>();
    if (worker->Start(0)) worker_ = std::move(worker);
  }
  if (!worker_) return kResultFailed;
  if (AwaitThread(*worker_, argument) == kResultNotYet) return kResultNotYet;

  const std::string document = worker_->GetResultText();
  auto data = std::make_shared<CCipherData>();
  data->SetData(std::span(reinterpret_cast<const BYTE*>(document.data()), document.size()), CCipherData::kKindPlain);
  if (data->IsEmpty()) return kResultFailed;
  if (kelo::app::CProfileSettings::GetCiphering() && !data->SetKind(CCipherData::kKindSealed)) return kResultFailed;
  targets_->SetData(data, worker_->GetResultFingerprint());
  Notify(kTextClearingExportReady);
  return kResultDone;
}

bool CConfiguratorExecuterClearingExport::IsBusy() { return worker_ && worker_->IsRunning(); }

void CConfiguratorExecuterClearingExport::Cancel() {
  if (worker_) worker_->WaitForExit();
}

CString CConfiguratorExecuterClearingExport::CurrentFingerprint() {
  if (!kelo::app::CWorkerThreadFacility::IsAllowed()) return CString();
  CManagedObjectPtr<kelo::app::CKeloStoreFileFacility> file = kelo::app::CKeloStoreFileFacility::CreateTemporary();
  CManagedObjectPtr<kelo::app::CKeloStoreFacilityExt> facility = file ? file->GetFacility(true) : nullptr;
  return facility ? facility->GetText() : CString();
}

void CConfiguratorExecuterClearingExport::Notify(UINT text_id) const {
  if (const CManagedObjectPtr<CConfiguratorNotifier> notifier = GetObject())
    notifier->Notify(kChannelLog, text_id, kNotifyAppend);
}

}  // namespace kelo::configurators
