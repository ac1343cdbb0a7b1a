#include "frame/app/kelo_store_facility_ext.h"

#include "platform/crypto/hash.h"
#include "frame/app/application_services.h"
#include "frame/app/kelo_store_file_hashes.h"
#include "frame/app/kelo_store_file_system_effective.h"
#include "frame/app/kelo_store_system_information.h"
#include "frame/app/kelo_store_system_metrics.h"
#include "frame/app/kelo_xml.h"
#include "frame/app/snapshot_secrets.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_registry.h"
#include "store/kelo_store_users.h"

namespace kelo::app {

using kelo::store::CKeloStoreFacility;
using kelo::store::CKeloStoreRegistry;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::user::IEngineUser;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreRegistryMachine;
using kelo::store::CKeloStoreRegistryUser;
using kelo::store::CKeloStoreRegistryWerVistaWer;
using kelo::store::CKeloStoreRegistryWerXpAeDebug;
using kelo::store::CKeloStoreRegistryWerXpDrWatson;
using kelo::store::CKeloStoreStrongRoom;

using kelo::database::IEngineDatabase;

using kelo::filesystem::IEngineFileSystem;
using kelo::filesystem::fsafSingleReader;
using kelo::filesystem::fsxfGdpr;
using kelo::filesystem::fsxfLf;
using kelo::filesystem::fsxfNoRoot;
using kelo::filesystem::fsxfXmlDeclaration;
namespace {

constexpr ULONG kDocumentFlags = fsxfLf | fsxfNoRoot | fsxfXmlDeclaration | fsxfGdpr;

constexpr char kTransferClass[] = "{C68335B6-72A9-48BF-B52B-7CF1A85E8174}";
constexpr char kRegistriesClass[] = "{C1A653F1-AF98-46BD-8278-E8964029EFCD}";
constexpr char kDatabaseClass[] = "{C09E0DCF-AF0F-4BAA-BF5A-BC0ED6031792}";
constexpr char kSettingsClass[] = "{CB9F75D6-EA17-451E-B4C6-05765056DB20}";
constexpr char kWerClass[] = "{8EAEDCBA-5D67-4AB7-AAFD-4AF6E8680289}";

CKeloStorage Child(const CKeloStorage& parent, LPCSTR name, LPCSTR class_id) {
  CKeloStorage child = parent.GetStorage(name, sofNoCreate);
  if (!child.IsValid()) child = parent.CreateStorage(name);
  if (child.IsValid()) child.SetClass(class_id);
  return child;
}

// Copies the content of the source into a new child, secrets taken out.
void CopyInto(const CKeloStorage& parent, LPCSTR name, LPCSTR class_id, const CKeloStorage& source,
              bool as_child) {
  if (!source.IsValid()) return;
  const CKeloStorage child = Child(parent, name, class_id);
  if (!child.IsValid()) return;
  child.AddCopyOf(source, as_child);
  RemoveSecrets(child);
}

template <class Snapshot>
void AddRegistrySnapshot(const CKeloStorage& target) {
  Snapshot snapshot;
  if (!snapshot.Load(CKeloStoreRegistry::kLoadAsSection)) return;
  target.AddCopyOf(snapshot.GetStorage(), false);
}

void AddCollected(const CKeloStorage& facility, CKeloStoreCollector& collector) {
  if (collector.Collect()) {
    facility.AddCopyOf(collector.GetStorage(), false);
    RemoveSecrets(facility.GetStorage(collector.GetSection().GetName(), sofNoCreate));
  }
}

}  // namespace

CComPtr<IStream> CKeloStoreFacilityExt::GetStream() {
  if (!HasNode()) return nullptr;
  return CKeloXml::StorageToStream(ApplicationEnginesOrNone().FileSystem().Get(), storage_, kDocumentFlags);
}

bool CKeloStoreFacilityExt::Fill(const CKeloStorage& storage) {
  if (!storage.IsValid()) return false;
  const FacilitySources sources = ApplicationFacilitySources();
  CKeloStore(storage).OpenChildStorage(kTransferClass, "KeloTransfer", true, false);

  const CKeloStorage registries = Child(storage, "Registries", kRegistriesClass);
  if (registries.IsValid()) {
    AddRegistrySnapshot<CKeloStoreRegistryMachine>(registries);
    AddRegistrySnapshot<CKeloStoreRegistryUser>(registries);
    RemoveSecrets(registries);
  }

  if (sources.database) CopyInto(storage, "Kelo.vdb", kDatabaseClass, CKeloStorage(sources.database.Get()), false);
  if (sources.settings) CopyInto(storage, "Kelo.vsg", kSettingsClass, sources.settings->GetStorage(), true);

  CKeloStoreSystemInformation information;
  AddCollected(storage, information);
  CKeloStoreSystemMetrics metrics;
  AddCollected(storage, metrics);

  CKeloStorage wer = CKeloStorage::CreateTemporary(smfSingleWriter);
  AddRegistrySnapshot<CKeloStoreRegistryWerXpAeDebug>(wer);
  AddRegistrySnapshot<CKeloStoreRegistryWerXpDrWatson>(wer);
  AddRegistrySnapshot<CKeloStoreRegistryWerVistaWer>(wer);
  if (wer.GetChildCount() > 0) CopyInto(storage, "Wer", kWerClass, wer, false);

  CKeloStoreFileSystemEffective paths;
  AddCollected(storage, paths);

  if (!sources.file_hashes.IsEmpty()) {
    CComPtr<IEngineFileSystem> files = sources.engines.FileSystem();
    CComPtr<IDispatch> given;
    CComBSTR path(sources.file_hashes);
    // The given file takes the place of the scan, under the scan's name.
    if (files && SUCCEEDED(files->OpenStorage(path, fsafSingleReader, &given)) && given) {
      const CKeloStorage source(given.Get());
      CopyInto(storage, CKeloStoreFileHashes::GetStorageName(), source.GetClass(), source, false);
    }
  } else {
    CKeloStoreFileHashes file_hashes;
    AddCollected(storage, file_hashes);
  }
  return true;
}

CString CKeloStoreFacilityExt::ComputeText() {
  const CEngineServices* engines = ApplicationEngines();
  if (engines == nullptr) return CString();
  kelo::crypto::Hash hash(kelo::crypto::Algorithm::kMd5);
  if (CComPtr<IEngineUser> users = engines->User()) {
    CComPtr<IDispatch> company;
    if (SUCCEEDED(users->GetCompany(&company)) && company) {
      CKeloStoreCompany store(CKeloStorage(company.Get()));
      if (CManagedObjectPtr<CKeloStoreStrongRoom> room = store.GetStrongRoom(false, false))
        if (CManagedObjectPtr<CKeloStoreCertificate> certificate = room->GetCertificate(false, false))
          CKeloStoreFacility::HashStore(CManagedObjectPtr<CKeloStore>(certificate.Get()), &hash);
    }
  }
  if (CComPtr<IEngineDatabase> database = engines->Database()) {
    CComPtr<IDispatch> links;
    if (SUCCEEDED(database->GetLinks(&links)) && links)
      CKeloStoreFacility::HashStorage(CKeloStorage(links.Get()), &hash);
  }
  const std::vector<BYTE> digest = hash.Final();
  if (digest.empty()) return CString();
  static constexpr char kDigits[] = "0123456789ABCDEF";
  CString text;
  for (BYTE b : digest) {
    text += kDigits[b >> 4];
    text += kDigits[b & 15];
  }
  return text;
}

}  // namespace kelo::app
