// CEnginesHelpers: adding and deleting a device, which takes several
// engines: the database keeps it, the audit trail records it and the
// devices engine starts or ends its device object.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/application_services.h"

namespace kelo::app {

class CEnginesHelpers {
 public:
  // Both must outlive the helper.
  CEnginesHelpers(const CEngineServices& engines, IUserRights& rights) : engines_(&engines), rights_(&rights) {}
  // The application's services, for the callers that are not handed them
  // yet; without an application nothing is added or deleted.
  CEnginesHelpers() : engines_(ApplicationEngines()), rights_(ApplicationRights()) {}
  virtual ~CEnginesHelpers() = default;

  // Adds the device to the database, audits it and, with "Devices"/
  // "ConnectAfterCreate", starts it; false with the database's message.
  bool AddDevice(const VARIANT& device, const VARIANT& connection, CString& message);
  bool AddDevice(const kelo::corelib::CKeloStorage& device, CString& message);
  // Ends the device object, then deletes the device and audits a copy.
  bool DeleteDevice(const kelo::corelib::CKeloStorage& device, CString& message);

 private:
  const CEngineServices* engines_;
  IUserRights* rights_;
};

}  // namespace kelo::app
