// The module's string table ids and its store manager, which captions the
// user-field and routine-test sections.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::devices_engine {

enum DevicesStringId : UINT {
  IDS_MODULE_NAME = 100,
  IDS_MAINTENANCE = 1000,
  IDS_CONFIG_INVALID_DATA = 2000,
  IDS_CONFIG_NO_DATA = 2001,
  IDS_CONFIG_FAILED = 2002,
  IDS_CONFIG_UNKNOWN_ERROR = 2003,
  // Messages about single devices; the device's name or key follows.
  IDS_CONFIG_INCOMPLETE_DEVICE = 2010,
  IDS_CONFIG_NOT_CONSTRUCTED = 2011,
  IDS_DEVICE_NOT_CREATED = 2020,
  // After connecting a list: the connected and the activated devices.
  IDS_DEVICES_CONNECTED = 2030,
  IDS_USER_FIELDS = 16000,
  IDS_COMMENTS = 16001,
  IDS_ROUTINE_TEST = 16100,
};

// Installs the module's store manager once; true when it is in place.
bool InstallDevicesStoreManager();

}  // namespace kelo::devices_engine
