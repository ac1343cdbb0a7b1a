/*
 * Moves the XKM parameters into the working set and makes the device list request that opens a
 * chain. The mode is stored beside the credentials because the request factory paces its frames
 * from the same working set.
 */
#include "protocols/zared_rest/protocol_state_zared_xkm.h"

#include "protocols/http/protocol_parameters.h"
#include "protocols/zared_rest/factory_frames_zared_xkm.h"
#include "protocols/zared_rest/frame_zared_rest.h"
#include "protocols/zared_rest/rest_values.h"

namespace kelo::zared {

using kelo::protocols::CFrameBase;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CManagedObjectPtr;

using http::CAttributeString;

CManagedObjectPtr<CFrameBase> CProtocolStateZaredXkm::CreateFirstFrame() {
  return CFactoryFramesZaredXkm::Create(kXkmDevices, &Work());
}

HRESULT CProtocolStateZaredXkm::SetStationAddress(IDispatch* parameters) {
  constexpr ULONG kGiven = CAttributeString::kIgnoreEmpty | CAttributeString::kTrimRight;
  CWorkingSetZaredXkm& w = Work();
  http::ReadProtocolParameters(
      parameters,
      {http::kParamLanguage, http::kParamUserName, http::kParamPasswordText, http::kParamPassword, http::kParamMode},
      [&](const CKeloProperty& property) {
        switch (property.GetId()) {
          case http::kParamLanguage:
            w.Language().Set(http::LocaleNameOf(http::PropertyText(property)), CAttributeString::kIgnoreEmpty);
            break;
          case http::kParamUserName: w.LoginName().Set(http::PropertyText(property), kGiven); break;
          case http::kParamPasswordText:
          // Both ids fill the one Password setting, so if both give a text, the one handled later
          // wins.
          case http::kParamPassword:
            if (auto secret = http::SecretText(property)) w.Password().Set(*secret, kGiven);
            break;
          case http::kParamMode: {
            std::string text = http::PropertyText(property);
            // Only the number 1 turns the mode on: "1" gives true, "0" and "2" give false. Empty
            // text is tested first and also gives false, so unlike the texts above it does replace
            // the earlier value.
            w.SetMode(!text.empty() && ReadInt64(text) == 1);
            break;
          }
        }
      });
  return S_OK;
}

}  // namespace kelo::zared
