#include "devices/module_kit/connection_steps.h"

#include "platform/contracts/device_ids.h"
#include "devices/framework/describe.h"

namespace kelo::devices::kit {

using kelo::storage::sofNoCreate;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {
constexpr ULONG kPropLinkCaption = 4;
constexpr ULONG kPropProtocol = 6;

CKeloProperty Existing(const CKeloStorage& storage, ULONG id) {
  return storage.IsValid() ? storage.GetProperty(id, sofNoCreate) : CKeloProperty();
}
}  // namespace

CKeloStorage ConnectionOf(const CKeloStorage& device) {
  return device.IsValid() ? device.GetStorage(kClassConnection) : CKeloStorage();
}

CKeloStorage ParametersOf(const CKeloStorage& connection, const char* store_class) {
  return connection.IsValid() ? connection.GetStorage(store_class) : CKeloStorage();
}

bool SetNumber(const CKeloStorage& storage, ULONG id, ULONG value) {
  CKeloProperty property = Existing(storage, id);
  return property.IsValid() && property.SetValueULong(value, false, true);
}

bool AddBits(const CKeloStorage& storage, ULONG id, ULONG bits) {
  CKeloProperty property = Existing(storage, id);
  return property.IsValid() && property.SetValueULong(property.GetValueULong() | bits, false, true);
}

bool SetText(const CKeloStorage& storage, ULONG id, const char* text) {
  CKeloProperty property = Existing(storage, id);
  return property.IsValid() && property.SetValueString(text, false, true);
}

bool ClearReadOnly(const CKeloStorage& storage, ULONG id) {
  CKeloProperty property = Existing(storage, id);
  return property.IsValid() && property.SetFlags(property.GetFlags() & ~static_cast<ULONG>(spfReadOnly));
}

bool ForceNumber(const CKeloStorage& storage, ULONG id, ULONG value) {
  return storage.IsValid() && storage.CreateProperty(id).SetValueULong(value, false, true);
}

bool ForceBits(const CKeloStorage& storage, ULONG id, ULONG bits) {
  if (!storage.IsValid()) return false;
  CKeloProperty property = storage.CreateProperty(id);
  return property.SetValueULong(property.GetValueULong() | bits, false, true);
}

bool ForceText(const CKeloStorage& storage, ULONG id, const char* text) {
  return storage.IsValid() && storage.CreateProperty(id).SetValueString(text, false, true);
}

void WriteUsbStickDefaults(const CKeloStorage& file, const char* mask, const char* sniffer) {
  constexpr ULONG kNoNotification = 2;  // strategy
  constexpr ULONG kDrive = 3;           // type
  constexpr ULONG kInternalEncryption = 1;
  constexpr char kMainPath[] = "?:\\Kelo";
  if (!file.IsValid()) return;
  ForceBits(file, kFileStrategy, kNoNotification);
  ForceText(file, kFileMainPath, kMainPath);
  ForceText(file, kFileMask, mask);
  ForceNumber(file, kFileType, kDrive);
  ForceNumber(file, kFileEncryption, kInternalEncryption);
  if (sniffer != nullptr) ForceText(file, kFileSniffer, sniffer);
}

bool SetProtocol(const CKeloStorage& connection, const char* protocol, bool create) {
  if (protocol == nullptr || protocol[0] == 0) return false;
  return create ? ForceText(connection, kPropProtocol, protocol) : SetText(connection, kPropProtocol, protocol);
}

bool SetLinkCaption(const CKeloStorage& connection, UINT text, bool create) {
  return create ? ForceText(connection, kPropLinkCaption, TextOf(text))
                : SetText(connection, kPropLinkCaption, TextOf(text));
}

}  // namespace kelo::devices::kit
