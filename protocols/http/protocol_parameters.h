// Reading a connection's protocol parameters into a working set. The
// storage handed to SetStationAddress is the connection (whose
// "Protocol-Parameter" child is opened by its class) or that section
// itself, as the transports pass a copy of it; properties that are missing
// leave their settings alone, and nothing is ever written back.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::http {

// Property ids of the protocol parameters the families read.
enum ProtocolParameterId : ULONG {
  kParamLanguage = 4,
  kParamPasswordText = 5,
  kParamMode = 7,
  kParamUserName = 8,
  kParamPassword = 9,
  kParamDeviceName = 19,
  kParamDevicePin = 20,
  kParamToken = 21,
  kParamSession = 30,
  kParamLastCycle = 40,
  kParamStartDate = 41,
  kParamInitialRequest = 50,
};

// Calls handler with each property of ids that the section has, in that
// order; false when the storage or its section is missing.
bool ReadProtocolParameters(IDispatch* storage, std::initializer_list<ULONG> ids,
                            const std::function<void(const kelo::corelib::CKeloProperty&)>& handler);

// A property's display text, as the families read text properties.
std::string PropertyText(const kelo::corelib::CKeloProperty& property);
// A secret property (password, PIN, token) opened: the sealed value opened
// with the installation's key, a clear one of older stores as it stands;
// nullopt when a sealed value does not open here, so that the setting
// keeps what it had rather than taking the sealed text.
std::optional<std::string> SecretText(const kelo::corelib::CKeloProperty& property);

// The locale name of a three-letter language code ("DEU" gives "de-DE"),
// exact and case-sensitive; empty for any other text.
std::string LocaleNameOf(std::string_view code);

}  // namespace kelo::http
