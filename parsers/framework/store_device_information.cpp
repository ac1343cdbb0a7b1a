#include "parsers/framework/store_device_information.h"

#include <cstdlib>
#include <cstring>

#include "parsers/framework/generic_config.h"
#include "parsers/framework/record_layout.h"

using namespace kelo::parsers::layout;

namespace {

constexpr ULONG kDisplayDevice = spdDevice | spdRecord | spdPrint;

LONG ReadLong(const CKeloStorage& section, ULONG id, LONG missing) {
  if (!section.IsValid()) return missing;
  CKeloProperty property = section.GetProperty(id, sofNoCreate);
  if (!property.IsValid() || !property.HasValue()) return missing;
  return property.GetValueLong();
}

}  // namespace

bool CStoreDeviceInformation::DescribeProperty4(const CKeloProperty& property) const {
  property.SetDisplay(kDisplayDevice);
  property.SetControl(spcEdit);
  property.SetType(sptText);
  property.SetUi(spuRequired | spuOnce);
  return true;
}

bool CStoreDeviceInformation::DescribeProperty5(const CKeloProperty& property) const {
  property.SetDisplay(kDisplayDevice);
  property.SetControl(spcStatic);
  property.SetType(sptText);
  property.SetUi(spuClearing);
  return true;
}

bool CStoreDeviceInformation::DescribeProperty6(const CKeloProperty& property) const {
  property.SetDisplay(kDisplayDevice);
  property.SetControl(spcStatic);
  property.SetType(sptText);
  return true;
}

ULONG CStoreDeviceInformation::GetUnitLinkState() const {
  if (!IsValid()) return 6;
  CKeloProperty property = GetProperty(information::kUnitLinkState, sofNoCreate);
  if (!property.IsValid() || !property.HasValue()) return 6;
  return property.GetValueULong();
}

bool CStoreDeviceInformation::SetUnitLinkState(ULONG state) const {
  if (!IsValid()) return false;
  return GetProperty(information::kUnitLinkState).SetValueULong(state, true, true);
}

CString CStoreDeviceInformation::GetText10() const {
  if (!IsValid()) return {};
  CKeloProperty property = GetProperty(information::kDeviceId, sofNoCreate);
  return property.IsValid() ? property.Build() : CString();
}

bool CStoreDeviceInformation::SetText10(const char* text) const {
  if (!IsValid() || text == nullptr || !HasDeviceId()) return false;
  CKeloProperty property =
      PrepareProperty(information::kDeviceId, [this](const CKeloProperty& p) { return DescribeProperty4(p); });
  return property.SetValueString(text, true, true);
}

LONG CStoreDeviceInformation::GetValue12() const { return ReadLong(*this, information::kCycleCounter, -1); }

bool CStoreDeviceInformation::SetValue12(ULONG value) const {
  if (!IsValid() || !HasCycleCounter()) return false;
  CKeloProperty property =
      PrepareProperty(information::kCycleCounter, [this](const CKeloProperty& p) { return DescribeProperty5(p); });
  return property.SetValueULong(value, true, true);
}

bool CStoreDeviceInformation::SetValue12FromText(const char* text) const {
  if (text == nullptr) return false;
  return SetValue12(static_cast<ULONG>(std::strtol(text, nullptr, 10)));
}

bool CStoreDeviceInformation::SetText14(const char* text) const {
  if (!IsValid() || text == nullptr || !HasCircuitId()) return false;
  CKeloProperty property =
      PrepareProperty(information::kCircuitId, [this](const CKeloProperty& p) { return DescribeProperty6(p); });
  return property.SetValueString(text, true, true);
}

LONG CStoreDeviceInformation::GetProperty15() const { return ReadLong(*this, information::kProperty15, 0); }

LONG CStoreDeviceInformation::GetValue21() const { return ReadLong(*this, information::kWaitTime, 0); }

bool CStoreDeviceInformation::SetText22(const char* text) const {
  if (!IsValid() || text == nullptr) return false;
  CKeloProperty property = GetProperty(information::kMessage);
  if (property.HasValue() && std::strcmp(property.Build().GetString(), text) == 0) return true;
  return property.SetValueString(text, true, true);
}

CStoreDeviceInformationGeneric::CStoreDeviceInformationGeneric(CGenericConfig* config) : m_config(config) {}
CStoreDeviceInformationGeneric::~CStoreDeviceInformationGeneric() = default;

bool CStoreDeviceInformationGeneric::HasDeviceId() const {
  return m_config && (m_config->GetOptionalProperties() & 1) != 0;
}

bool CStoreDeviceInformationGeneric::HasCycleCounter() const {
  return m_config && (m_config->GetOptionalProperties() & 2) != 0;
}
