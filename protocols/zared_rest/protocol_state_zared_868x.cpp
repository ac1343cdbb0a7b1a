/*
 * Serves several families with one state: the family was fixed at construction, and parameters and
 * first frame are handled alike for each. SetStationAddress fills the working set that the frames
 * from CreateFirstFrame onwards read.
 */
#include "protocols/zared_rest/protocol_state_zared_868x.h"

#include "protocols/http/protocol_parameters.h"
#include "protocols/zared_rest/factory_frames_zared_868x.h"
#include "protocols/zared_rest/frame_http_zared_868x.h"

namespace kelo::zared {

using kelo::protocols::CFrameBase;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CManagedObjectPtr;

using http::CAttributeString;

CManagedObjectPtr<CFrameBase> CProtocolStateZared868x::CreateFirstFrame() {
  return CFactoryFramesZared868x::Create(kDevices, &Work());
}

// Ids without a case are ignored, and the result is S_OK whatever values were read.
HRESULT CProtocolStateZared868x::SetStationAddress(IDispatch* parameters) {
  constexpr ULONG kGiven = CAttributeString::kIgnoreEmpty | CAttributeString::kTrimRight;
  CWorkingSetZared868x& w = Work();
  http::ReadProtocolParameters(
      parameters,
      {http::kParamLanguage, http::kParamUserName, http::kParamPassword, http::kParamLastCycle,
       http::kParamInitialRequest},
      [&](const CKeloProperty& property) {
        switch (property.GetId()) {
          case http::kParamLanguage:
            // The parameter's text is turned into a locale name before it is stored, so the
            // working set does not hold the raw text.
            w.Language().Set(http::LocaleNameOf(http::PropertyText(property)), CAttributeString::kIgnoreEmpty);
            break;
          case http::kParamUserName: w.LoginName().Set(http::PropertyText(property), kGiven); break;
          case http::kParamPassword:
            // Without a readable secret the password set earlier stays in place.
            if (auto secret = http::SecretText(property)) w.Password().Set(*secret, kGiven);
            break;
          case http::kParamLastCycle: w.LastCycle().Set(http::PropertyText(property), kGiven); break;
          case http::kParamInitialRequest: w.InitialRequest().SetValue(property.GetValueBool()); break;
        }
      });
  return S_OK;
}

}  // namespace kelo::zared
