// CPropertyPageDeviceFinish: the device wizard's last page; Finish files
// the model draft with the chosen connection as a new device.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "kits/dialog_kit/property_page_message.h"

namespace kelo::store {
class CKeloStoreDevices;
}

namespace kelo::dialogs {

class CPropertyPageDeviceFinish : public CPropertyPageMessage {
 public:
  static constexpr int kLocalDraft = 1;
  static constexpr int kLocalConnection = 2;

  // `devices` may be null: the device then goes into the record database.
  explicit CPropertyPageDeviceFinish(kelo::store::CKeloStoreDevices* devices);
  ~CPropertyPageDeviceFinish() override;

 protected:
  bool OnFinishPage() override;

 private:
  bool FileIntoList(const kelo::corelib::CKeloStorage& draft, const kelo::corelib::CKeloStorage& connection);
  bool FileIntoDatabase(const kelo::corelib::CKeloStorage& draft, const kelo::corelib::CKeloStorage& connection);

  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreDevices> devices_;
};

// The device made of a model draft and a connection section in a new
// child of the device list: the draft without its offered connections,
// the connection as its own section. Null when any step fails; the list
// is then left as it was.
kelo::corelib::CKeloStorage FileDevice(const kelo::corelib::CKeloStorage& list, const kelo::corelib::CKeloStorage& draft, const kelo::corelib::CKeloStorage& connection);

}  // namespace kelo::dialogs
