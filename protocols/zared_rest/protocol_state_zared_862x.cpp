/*
 * Fills the 862x working set from the protocol parameters and makes the first frame of a chain.
 * Both methods use the same working set, so what SetStationAddress stores is there for the frames
 * that CreateFirstFrame starts.
 */
#include "protocols/zared_rest/protocol_state_zared_862x.h"

#include "protocols/http/protocol_parameters.h"
#include "protocols/zared_rest/factory_frames_zared_862x.h"
#include "protocols/zared_rest/frame_zared_rest.h"

namespace kelo::zared {

using kelo::protocols::CFrameBase;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CManagedObjectPtr;

using http::CAttributeString;

// The frame gets the address of the state's own working set, not a copy of the settings.
CManagedObjectPtr<CFrameBase> CProtocolStateZared862x::CreateFirstFrame() {
  return CFactoryFramesZared862x::Create(k862xDevices, &Work());
}

// Handles the parameters one at a time in the callback. A further parameter needs both its id in
// the list and a case in the switch.
HRESULT CProtocolStateZared862x::SetStationAddress(IDispatch* parameters) {
  constexpr ULONG kGiven = CAttributeString::kIgnoreEmpty | CAttributeString::kTrimRight;
  CWorkingSetZared862x& w = Work();
  // Password, PIN and session token can stand sealed in the parameters, so they are read through
  // SecretText. When it yields no text, the setting keeps its value.
  auto secret = [&](const CKeloProperty& property, CAttributeString& setting) {
    if (auto text = http::SecretText(property)) setting.Set(*text, kGiven);
  };
  http::ReadProtocolParameters(parameters,
                               {http::kParamUserName, http::kParamPassword, http::kParamDeviceName,
                                http::kParamDevicePin, http::kParamSession, http::kParamLastCycle,
                                http::kParamInitialRequest},
                               [&](const CKeloProperty& property) {
                                 switch (property.GetId()) {
                                   case http::kParamUserName:
                                     w.LoginName().Set(http::PropertyText(property), kGiven);
                                     break;
                                   case http::kParamPassword: secret(property, w.Password()); break;
                                   case http::kParamDeviceName:
                                     w.DeviceName().Set(http::PropertyText(property), kGiven);
                                     break;
                                   case http::kParamDevicePin: secret(property, w.PairingPin()); break;
                                   case http::kParamSession: secret(property, w.UserToken()); break;
                                   // The number of the last cycle kept: with 103, the chain goes
                                   // on to fetch 104 and 105 from the device's list.
                                   case http::kParamLastCycle:
                                     w.LastCycle().Set(http::PropertyText(property), kGiven);
                                     break;
                                   case http::kParamInitialRequest:
                                     // Set without a check for an empty value, so false is stored
                                     // as well as true.
                                     w.InitialRequest().SetValue(property.GetValueBool());
                                     break;
                                 }
                               });
  return S_OK;
}

}  // namespace kelo::zared
