// CEngineDatabase: the frame's wrapper of the device database engine, for
// one operation or one dialog. Devices and links are added and deleted
// with the engine's text or a fixed message on failure; links are audited.
#pragma once

#include <memory>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/crypto/certificate/cipher_data.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/database/engine_database_interfaces.h"
#include "frame/app/sink_engine.h"
#include "frame/app/wrappers/engine_result.h"

namespace kelo::store {
class CKeloStore;
class CKeloStoreDevices;
class CKeloStoreLinks;
}

#include "frame/app/wrappers/engine_attach.h"

namespace kelo::app {

class CEngineDatabase {
 public:
  // The engine is asked of `engines` at the first operation; links are
  // audited for the session of `rights`. Both must outlive the wrapper.
  CEngineDatabase(const CEngineServices& engines, IUserRights& rights) : engines_(&engines), rights_(&rights) {}
  // The application's services, for the window layer's callers that are
  // not handed them yet.
  CEngineDatabase() : engines_(ApplicationEngines()), rights_(ApplicationRights()) {}
  virtual ~CEngineDatabase() = default;
  CEngineDatabase(const CEngineDatabase&) = delete;
  CEngineDatabase& operator=(const CEngineDatabase&) = delete;

  // The new device in `added`; false with the engine's text or message
  // 6150 when none came.
  bool AddDevice(const VARIANT& device, const VARIANT& connection, kelo::corelib::CKeloStorage& added, CString& message);
  // The engine's text is passed on even when the delete worked.
  bool DeleteDevice(const kelo::corelib::CKeloStorage& device, CString& message);
  bool AddLink(const kelo::corelib::CKeloStorage& link, CString& message);
  bool DeleteLink(const kelo::corelib::CKeloStorage& link, CString& message);

  bool GetDatabase(kelo::corelib::CKeloStorage& root);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreLinks> GetFileDatabase();
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevices> GetDatabaseObject();
  bool Exists(const kelo::store::CKeloStore* store);

  bool Config(const VARIANT& source, ULONG flags, VARIANT* target, CEngineResult* result);
  // A data object's plain bytes, to the target when it is valid; false
  // without a call when a sealed object cannot be unsealed.
  bool Config(const std::shared_ptr<kelo::crypto::CCipherData>& data, ULONG flags, const kelo::corelib::CKeloStorage& target,
              CEngineResult* result);
  bool Verify(const VARIANT& source, VARIANT* target, CEngineResult* result);
  bool Commit();
  bool Advise(CSinkEngine* sink);
  bool Open(const CString& path);
  bool OpenDefault();

 private:
  bool Attach();

  const CEngineServices* engines_;
  IUserRights* rights_;
  CComPtr<kelo::database::IEngineDatabase3> engine_;
};

}  // namespace kelo::app
