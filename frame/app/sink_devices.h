// CSinkDevices: the frame's sink of the devices engine's events. It names
// the record files of new cycles and answers the folder requests of the
// device modules, on the thread of the reporting device.
//
// The record road itself (creating and queuing the record of a new cycle)
// is not part of this class yet: OnNewRecord answers no record.
#pragma once

#include "platform/atl/cstring.h"
#include "corelib/storage_client/kelo_storage.h"
#include "frame/app/sink_base.h"

namespace kelo::app {

// Folder requests of a device module.
inline constexpr LONG kFolderTraces = 1;
inline constexpr LONG kFolderBackups = 2;
inline constexpr LONG kFolderMarkers = 3;

class CSinkDevices : public CSinkBase {
 public:
  CSinkDevices();

  // The full name of the next record file of a device: its record folder
  // of today, the seconds since 2005 as eight or more hexadecimal digits,
  // "-0", "-1" ... while a file of that name exists. Empty for a storage
  // that is no device or without a folder.
  static CString GetRecordName(const CKeloStorage& device);
  // The folder a device module asks for; empty for none.
  static CString GetFolder(const VARIANT& type, const CKeloStorage& device);

 protected:
  HRESULT OnEvent(DISPID id, DISPPARAMS* params) override;
};

}  // namespace kelo::app
