#include "frame/app/wrappers/engine_database.h"

#include "frame/app/file_system_handler.h"
#include "frame/app/message_ids.h"
#include "frame/app/wrappers/cipher_data_variant.h"
#include "frame/app/wrappers/engine_attach.h"
#include "frame/app/wrappers/engine_protocol.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_file.h"
#include "store/kelo_store_links.h"

namespace kelo::app {

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreLinks;
using kelo::store::CKeloStoreObjectLink;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

using kelo::store::CKeloStoreFile;
using kelo::store::CKeloStoreFileDatabase;

using kelo::database::IEngineDatabase;

namespace {

constexpr ULONG kRightAdd = 4;
constexpr ULONG kRightDelete = 6;
constexpr ULONG kTemporaryMode = 1;

CComVariant NoFlags() { return CComVariant(static_cast<ULONG>(0)); }

// A copy of the storage in a file of memory, kept for the audit entry of
// a deletion; invalid when it could not be made.
CKeloStorage CopyForAudit(const CKeloStorage& storage) {
  CKeloStoreFile copy;
  if (!copy.Create(kTemporaryMode) || !copy.AddCopyOf(storage, true)) return CKeloStorage();
  return copy.GetStorage().GetStorage(storage.GetName(), sofNoCreate);
}

bool WithResult(HRESULT hr, const CComVariant& out, CEngineResult* result) {
  if (result) {
    result->SetStatus(hr);
    result->SetValue(out);
  }
  return SUCCEEDED(hr);
}

}  // namespace

bool CEngineDatabase::Attach() {
  return AttachAs(engine_, engines_ ? engines_->Database() : CComPtr<IEngineDatabase>());
}

bool CEngineDatabase::AddDevice(const VARIANT& device, const VARIANT& connection, CKeloStorage& added,
                                CString& message) {
  added = CKeloStorage();
  if (!Attach()) return false;
  CComVariant result;
  if (SUCCEEDED(engine_->AddDevice(device, connection, NoFlags(), &result)) && result.vt == VT_DISPATCH)
    added = CKeloStorage(result.pdispVal);
  if (added.IsValid()) return true;
  message = MessageOf(result, kMsgDeviceNotAdded);
  return false;
}

bool CEngineDatabase::DeleteDevice(const CKeloStorage& device, CString& message) {
  if (!Attach()) return false;
  CComVariant result;
  const bool deleted = SUCCEEDED(engine_->DeleteDevice(StorageVariant(device), NoFlags(), &result));
  if (result.vt == VT_BSTR || !deleted) message = MessageOf(result, kMsgDeviceNotDeleted);
  return deleted;
}

bool CEngineDatabase::AddLink(const CKeloStorage& link, CString& message) {
  if (!Attach()) return false;
  CComVariant result;
  if (FAILED(engine_->AddLink(StorageVariant(link), NoFlags(), &result))) {
    message = MessageOf(result, kMsgLinkNotChanged);
    return false;
  }
  if (rights_) CEngineProtocol(*engines_, *rights_).AddCreated(CKeloStoreObjectLink::GetStorageName(), kRightAdd, link);
  return true;
}

bool CEngineDatabase::DeleteLink(const CKeloStorage& link, CString& message) {
  if (!Attach()) return false;
  const CKeloStorage copy = CopyForAudit(link);
  CComVariant result;
  const bool deleted = SUCCEEDED(engine_->DeleteLink(StorageVariant(link), NoFlags(), &result));
  if (result.vt == VT_BSTR || !deleted) message = MessageOf(result, kMsgLinkNotChanged);
  if (deleted && copy.IsValid() && rights_)
    CEngineProtocol(*engines_, *rights_).AddRemoved(CKeloStoreObjectLink::GetStorageName(), kRightDelete, copy);
  return deleted;
}

bool CEngineDatabase::GetDatabase(CKeloStorage& root) {
  root = CKeloStorage();
  if (!Attach()) return false;
  CComPtr<IDispatch> storage;
  if (FAILED(engine_->GetDatabase(&storage)) || !storage) return false;
  root = CKeloStorage(storage.Get());
  return root.IsValid();
}

CManagedObjectPtr<CKeloStoreLinks> CEngineDatabase::GetFileDatabase() {
  CKeloStorage root;
  if (!GetDatabase(root)) return nullptr;
  return CKeloStoreFileDatabase(root).GetLinks(false, false);
}

CManagedObjectPtr<CKeloStoreDevices> CEngineDatabase::GetDatabaseObject() {
  CKeloStorage root;
  if (!GetDatabase(root)) return nullptr;
  const CKeloStorage devices = root.GetStorage("Devices", sofNoCreate);
  if (!devices.IsValid()) return nullptr;
  return MakeManaged<CKeloStoreDevices>(devices);
}

bool CEngineDatabase::Exists(const CKeloStore* store) {
  if (store == nullptr || !Attach()) return false;
  return SUCCEEDED(engine_->Exists(StorageVariant(store->GetStorage())));
}

bool CEngineDatabase::Config(const VARIANT& source, ULONG flags, VARIANT* target, CEngineResult* result) {
  if (result) result->Reset();
  if (!Attach()) return false;
  CComVariant parameters(flags);
  CComVariant out;
  return WithResult(engine_->Config(source, &parameters, target, &out), out, result);
}

bool CEngineDatabase::Config(const std::shared_ptr<kelo::crypto::CCipherData>& data, ULONG flags,
                             const CKeloStorage& target, CEngineResult* result) {
  if (result) result->Reset();
  CComVariant source;
  if (!PlainDataVariant(data, source)) return false;
  CComVariant into = target.IsValid() ? StorageVariant(target) : CComVariant();
  return Config(source, flags, &into, result);
}

bool CEngineDatabase::Verify(const VARIANT& source, VARIANT* target, CEngineResult* result) {
  if (result) result->Reset();
  if (!Attach()) return false;
  CComVariant parameters;
  CComVariant out;
  return WithResult(engine_->Verify(source, &parameters, target, &out), out, result);
}

bool CEngineDatabase::Commit() { return Attach() && SUCCEEDED(engine_->Commit()); }

bool CEngineDatabase::Advise(CSinkEngine* sink) { return sink != nullptr && Attach() && sink->Advise(engine_.Get()); }

bool CEngineDatabase::Open(const CString& path) { return Attach() && SUCCEEDED(engine_->Open(CComVariant(path))); }

bool CEngineDatabase::OpenDefault() {
  return Open(CFileSystemHandler::GetInstance()->GetFileName(CFileSystemHandler::kindDatabase));
}

}  // namespace kelo::app
