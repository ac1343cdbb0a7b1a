// Applies configuration XML to a device list: decides which device element
// corresponds to which configured device, builds the missing devices
// through their modules, removes the devices the configuration no longer
// holds and copies the configuration's values into the matched devices.
//
// Nothing is removed unless the configuration names at least one complete
// device, and no device is removed that an incomplete device element of
// the configuration still names: a broken document must not empty the
// device list.
#pragma once

#include <functional>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "engines/devices/config_xml.h"

namespace kelo::devices_engine {

class CConfigurator {
 public:
  // Source: VT_BSTR or a byte array; Target: VT_DISPATCH holding the
  // record database file or a device list. S_OK when the walk ran to the
  // end; the messages tell what went wrong.
  HRESULT Apply(const VARIANT& source, const VARIANT& target);
  const CString& GetMessages() const { return messages_; }

 private:
  void AddMessage(UINT id, const CString& argument = CString());
  bool Bind(const kelo::corelib::CKeloStorage& target, CXmlVisitorConfigPrepare& prepare);
  // Pairs devices with descriptors by name, device key, or model, module
  // and device name, device by device; then by model and module alone, only
  // where exactly one unpaired device and one unpaired descriptor share them.
  void Match(const kelo::corelib::CKeloStorage& list, std::vector<DeviceDescriptor>& descriptors);
  // Gives the device's storage name to the first unmatched descriptor that
  // the first successful attempt accepts; false when none does.
  using MatchTest = std::function<bool(const DeviceDescriptor&)>;
  static bool MatchFirst(const std::vector<MatchTest>& attempts,
                         const CString& name, std::vector<DeviceDescriptor>& descriptors);
  void CreateMissing(const kelo::corelib::CKeloStorage& list, std::vector<DeviceDescriptor>& descriptors);
  void DeleteUnnamed(const kelo::corelib::CKeloStorage& list, const std::vector<DeviceDescriptor>& descriptors);

  CString messages_;
};

HRESULT ApplyDeviceConfig(const VARIANT& source, const VARIANT& target, CString& messages);

}  // namespace kelo::devices_engine
