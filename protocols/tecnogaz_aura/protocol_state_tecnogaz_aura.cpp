/*
 * Moves the protocol parameters into the working set and starts the conversation.
 * SetStationAddress writes one attribute for each property it recognises, and a parameter that is
 * not given keeps its earlier value, such as the start date of today set by the working set's
 * constructor. CreateFirstFrame leaves the choice to the factory, which plans from the settings
 * held at that moment. Settings that arrive later take effect when an idle pause ends and jobs are
 * planned again.
 */
#include "protocols/tecnogaz_aura/protocol_state_tecnogaz_aura.h"

#include "platform/atl/ccomvariant.h"
#include "protocols/http/family_states.h"
#include "protocols/http/protocol_parameters.h"
#include "protocols/tecnogaz_aura/frame_tecnogaz_aura.h"

namespace kelo::tecnogaz {

using kelo::protocols::CFrameBase;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CManagedObjectPtr;

using http::CAttributeString;

CManagedObjectPtr<CFrameBase> CProtocolStateTecnoGazAura::CreateFirstFrame() {
  return CFactoryFramesTecnoGazAura::SelectNext(&Work());
}

HRESULT CProtocolStateTecnoGazAura::SetStationAddress(IDispatch* parameters) {
  constexpr ULONG kGiven = CAttributeString::kIgnoreEmpty | CAttributeString::kTrimRight;
  CWorkingSetTecnoGazAura& w = Work();
  http::ReadProtocolParameters(
      parameters,
      {http::kParamLastCycle, http::kParamStartDate, http::kParamInitialRequest, http::kParamDeviceName,
       http::kParamToken},
      [&](const CKeloProperty& property) {
        switch (property.GetId()) {
          case http::kParamLastCycle: w.LastCycle().Set(http::PropertyText(property), kGiven); break;
          case http::kParamDeviceName: w.Serial().Set(http::PropertyText(property), kGiven); break;
          case http::kParamToken:
            if (auto secret = http::SecretText(property)) w.Token().Set(*secret, kGiven);
            break;
          case http::kParamStartDate: {
            CComVariant value = property.GetValue();
            // Tested before the conversion, so an empty parameter leaves the start date as it was.
            if (value.vt == VT_EMPTY || value.vt == VT_NULL) break;
            COleDateTime date(value);
            if (date.GetStatus() == COleDateTime::valid) {
              COleDateTime day;
              // Drops the time of day, as Today() does: 2024-12-27 15:30 is kept as 2024-12-27
              // 00:00.
              day.SetDate(date.GetYear(), date.GetMonth(), date.GetDay());
              w.StartDate().SetValue(day);
            }
            break;
          }
          case http::kParamInitialRequest: w.InitialRequest().SetValue(property.GetValueBool()); break;
        }
      });
  return S_OK;
}

}  // namespace kelo::tecnogaz

namespace kelo::http {

using kelo::protocols::CProtocolState;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CProtocolState> CreateStateTecnoGazAura() { return MakeManaged<tecnogaz::CProtocolStateTecnoGazAura>(); }

}  // namespace kelo::http
