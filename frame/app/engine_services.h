// CEngineServices: the engines of one run, found by name in the engine host
// on every call, and the root storages of the database, user, audit-trail
// and scripting engines.
//
// The application owns the one of the run and sets its host during
// start-up; every part of the frame that works with engines is handed a
// reference to it (or to one a test made over stand-in engines) and must
// not outlive it. The getters report no errors: without a host, or without
// the engine asked for, the answer is null and the caller decides. The host
// is set on the GUI thread before the device threads start and cleared
// after they end; between those, the getters may be called from any thread.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/contracts/engine_interfaces.h"
#include "platform/contracts/security_interfaces.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/contracts/user_interfaces.h"
#include "engines/database/engine_database_interfaces.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "engines/export/engine_export_interfaces.h"
#include "engines/internet/engine_internet_interfaces.h"
#include "engines/protocol/engine_protocol_interfaces.h"
#include "frame/app/engine_optional_interfaces.h"
#include "storage/filesystem/filesystem_interfaces.h"

namespace kelo::app {

class CEngineServices {
 public:
  CEngineServices() = default;
  explicit CEngineServices(kelo::engines::IEngines* host) : host_(host) {}
  CEngineServices(const CEngineServices&) = delete;
  CEngineServices& operator=(const CEngineServices&) = delete;

  void SetHost(kelo::engines::IEngines* host) { host_ = host; }
  void ReleaseHost() { host_ = nullptr; }

  CComPtr<kelo::engines::IEngines> Host() const { return host_; }
  CComPtr<kelo::filesystem::IEngineFileSystem> FileSystem() const;
  CComPtr<kelo::devices_engine::IEngineDevices> Devices() const;
  CComPtr<kelo::database::IEngineDatabase> Database() const;
  CComPtr<kelo::user::IEngineUser> User() const;
  CComPtr<kelo::engines::IEngineExport> Export() const;
  CComPtr<kelo::protocol::IEngineProtocol> Protocol() const;
  CComPtr<IEngineScripting> Scripting() const;
  CComPtr<kelo::security::IEngineSecurity> Security() const;
  CComPtr<kelo::data_stock::IEngineDataStock> DataStock() const;
  CComPtr<kelo::engines::IEngineInternet> Internet() const;

  CComPtr<kelo::storage::IKeloStorage> DatabaseRoot() const;
  CComPtr<kelo::storage::IKeloStorage> UsersRoot() const;
  CComPtr<kelo::storage::IKeloStorage> ProtocolRoot() const;
  CComPtr<kelo::storage::IKeloStorage> ScriptsRoot() const;

 private:
  template <class I>
  CComPtr<I> EngineAs(const char16_t* name) const;

  CComPtr<kelo::engines::IEngines> host_;
};

}  // namespace kelo::app
