/*
 * Copies the language, the last cycle and the initial request flag from the protocol parameters
 * into the working set that the frames share, and hands out the device state frame as the first
 * request.
 */
#include "protocols/zared_xml/protocol_state_zared_85xx30.h"

#include "protocols/http/protocol_parameters.h"
#include "protocols/zared_xml/frame_zared_85xx30.h"

namespace kelo::zared {

using kelo::protocols::CFrameBase;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CManagedObjectPtr;

using http::CAttributeString;

CManagedObjectPtr<CFrameBase> CProtocolStateZared85xx30::CreateFirstFrame() {
  return CFactoryFramesZared85xx30::Create(k85xx30State, &Work());
}

HRESULT CProtocolStateZared85xx30::SetStationAddress(IDispatch* parameters) {
  CWorkingSetZared85xx30& w = Work();
  // An id needs both a place in this list and a case in the switch below.
  http::ReadProtocolParameters(
      parameters, {http::kParamLanguage, http::kParamLastCycle, http::kParamInitialRequest},
      [&](const CKeloProperty& property) {
        switch (property.GetId()) {
          case http::kParamLanguage:
            // The flag keeps a language already set when the parameter holds no text.
            w.Language().Set(http::LocaleNameOf(http::PropertyText(property)), CAttributeString::kIgnoreEmpty);
            break;
          case http::kParamLastCycle:
            w.LastCycle().Set(http::PropertyText(property),
                              CAttributeString::kIgnoreEmpty | CAttributeString::kTrimRight);
            break;
          case http::kParamInitialRequest: w.InitialRequest().SetValue(property.GetValueBool()); break;
        }
      });
  // The result is S_OK whatever the parameters held.
  return S_OK;
}

}  // namespace kelo::zared
