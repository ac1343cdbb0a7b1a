// CEngineDevices: the frame's wrapper of the devices engine: the device
// types, constructing a device description, starting and ending a device,
// and configuration documents.
#pragma once

#include <memory>

#include "platform/crypto/certificate/cipher_data.h"

#include "platform/atl/coll.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/devices/engine_devices_interfaces.h"
#include "frame/app/wrappers/engine_result.h"

#include "frame/app/wrappers/engine_attach.h"

namespace kelo::app {

class CEngineDevices {
 public:
  // The engine is asked of `engines` at the first operation; they must
  // outlive the wrapper.
  explicit CEngineDevices(const CEngineServices& engines) : engines_(&engines) {}
  // The application's engines, for the callers that are not handed them
  // yet.
  CEngineDevices() : engines_(ApplicationEngines()) {}
  virtual ~CEngineDevices() = default;
  CEngineDevices(const CEngineDevices&) = delete;
  CEngineDevices& operator=(const CEngineDevices&) = delete;

  CComPtr<kelo::devices_engine::IEngineDevicesCollection> GetCollection();
  // An invalid target first becomes a new temporary storage.
  bool Construct(const CStringArray& parameters, kelo::corelib::CKeloStorage& target);
  // Creates the device object and, when that worked, connects it.
  bool CreateAndConnect(const kelo::corelib::CKeloStorage& device);
  bool Destroy(const kelo::corelib::CKeloStorage& device);
  bool Config(const VARIANT& source, VARIANT* target, CEngineResult* result);
  // A data object's plain bytes, to the target when it is valid; false
  // without a call when a sealed object cannot be unsealed.
  bool Config(const std::shared_ptr<kelo::crypto::CCipherData>& data, const kelo::corelib::CKeloStorage& target,
              CEngineResult* result);
  // Applied to the device database's root; false without one.
  bool ConfigDatabase(const VARIANT& source, CEngineResult* result);

 private:
  bool Attach();

  const CEngineServices* engines_;
  CComPtr<kelo::devices_engine::IEngineDevices3> engine_;
};

}  // namespace kelo::app
