#include "parsers/framework/store_device.h"

#include "corelib/kelo_property.h"
#include "parsers/framework/generic_config.h"
#include "parsers/framework/parser_ids.h"

using namespace kelo::parsers;

namespace {

bool IsParserLinkState(ULONG value) {
  return value == kLinkDisconnected || value == kLinkConnected || value == kLinkRecording;
}

}  // namespace

CKeloStorage CStoreDevice::GetDeviceInformation() const {
  if (!IsValid()) return {};
  return GetStorage(kClassDeviceInformation);
}

ULONG CStoreDevice::GetLinkState() const {
  CKeloStorage information = GetDeviceInformation();
  if (!information.IsValid()) return kLinkMissing;
  CKeloProperty property = information.GetProperty(kPropertyUnitLinkState);
  if (!property.IsValid() || !property.HasValue()) return kLinkMissing;
  return property.GetValueULong();
}

bool CStoreDevice::SetLinkState(ULONG value) const {
  if (!IsParserLinkState(value)) return false;
  CKeloStorage information = GetDeviceInformation();
  if (!information.IsValid()) return false;
  CKeloProperty property = information.GetProperty(kPropertyUnitLinkState);
  if (!property.IsValid() || !property.HasValue()) return false;
  ULONG current = property.GetValueULong();
  if (!IsParserLinkState(current)) return false;
  if (current == value) return true;
  return property.SetValueULong(value, true, true);
}

LONG CStoreDevice::GetDeviceWaitTime() const {
  CKeloStorage information = GetDeviceInformation();
  if (!information.IsValid()) return -1;
  CKeloProperty property = information.GetProperty(kPropertyDeviceWaitTime);
  if (!property.IsValid() || !property.HasValue()) return -1;
  return property.GetValueLong();
}

LONG CStoreDevice::GetLastCycleNumber() const {
  CKeloStorage information = GetDeviceInformation();
  if (!information.IsValid()) return -1;
  CKeloProperty property = information.GetProperty(kPropertyLastCycleNumber);
  if (!property.IsValid() || !property.HasValue()) return -1;
  return property.GetValueLong();
}

ULONG CStoreDevice::GetParserFlags() const {
  if (!IsValid()) return 0;
  CKeloStorage parser = GetStorage(kClassParserSection);
  if (!parser.IsValid()) return 0;
  CKeloProperty property = parser.GetProperty(kPropertyParserFlags);
  if (!property.IsValid() || !property.HasValue()) return 0;
  return property.GetValueULong();
}

CStoreDeviceGeneric::CStoreDeviceGeneric(CGenericConfig* config) : m_config(config) {}

CStoreDeviceGeneric::~CStoreDeviceGeneric() = default;
