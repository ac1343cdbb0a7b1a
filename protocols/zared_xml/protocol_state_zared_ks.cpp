/*
 * Takes the language and the mode from the protocol parameters into the working set and creates
 * the information frame, on that same working set, as the first request.
 */
#include "protocols/zared_xml/protocol_state_zared_ks.h"

#include "protocols/http/protocol_parameters.h"
#include "protocols/http/request_values.h"
#include "protocols/zared_xml/frame_http_zared_ks.h"

namespace kelo::zared {

using kelo::protocols::CFrameBase;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CManagedObjectPtr;

CManagedObjectPtr<CFrameBase> CProtocolStateZaredKs::CreateFirstFrame() { return CFactoryZaredKs::Create(kKsInfo, &Work()); }

HRESULT CProtocolStateZaredKs::SetStationAddress(IDispatch* parameters) {
  CWorkingSetZaredKs& w = Work();
  http::ReadProtocolParameters(parameters, {http::kParamLanguage, http::kParamMode}, [&](const CKeloProperty& property) {
    std::string text = http::PropertyText(property);
    if (property.GetId() == http::kParamLanguage) w.Language() = http::LocaleNameOf(text);
    // Live is set by a text that reads as 1; an empty text is ruled out before the number is read
    // and gives false, as 0 or 2 do.
    if (property.GetId() == http::kParamMode) w.SetLive(!text.empty() && http::ReadInt64(text) == 1);
  });
  return S_OK;
}

}  // namespace kelo::zared
