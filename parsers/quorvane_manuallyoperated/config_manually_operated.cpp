#include "parsers/quorvane_manuallyoperated/config_manually_operated.h"

#include <utility>

#include "platform/contracts/parser_interfaces.h"
#include "parsers/framework/process.h"
#include "parsers/framework/state_recording.h"

namespace kelo::parsers::manual {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManagedAs;

namespace {

constexpr UINT kIdsStateNames = 20390;

constexpr std::pair<int, int> kSettings[] = {
    {gcsInitialStage, 3},
    {gcsConnectedTimeout, 3600000},
    {gcsRecordingTimeout, 43200000},
    {gcsRequestHandling, kRequestEndsCycle},
};

// The generic recording state, but a record the host's ending request ends
// is a completed one.
class CStateRecordingManuallyOperated : public CStateRecordingGeneric {
 public:
  using CStateRecordingGeneric::CStateRecordingGeneric;

  CStatePtr OnRequest(CComParser* parser, IUnknown* host, const VARIANT& hint, const VARIANT& data,
                      VARIANT* out) override {
    if (hint.vt == VT_I4 && hint.lVal == kHintEndCycle) {
      if (auto* cycle = dynamic_cast<CProcessExt*>(GetProcess())) cycle->SetSucceeded(true);
    }
    return CStateRecordingGeneric::OnRequest(parser, host, hint, data, out);
  }
};

}  // namespace

CManuallyOperatedConfig::CManuallyOperatedConfig(CComParser* parser) : CGenericConfigExt(parser) {
  for (const auto& [key, value] : kSettings) SetValue(key, value);
}

UINT CManuallyOperatedConfig::GetStateNamesStringId() const { return kIdsStateNames; }

bool CManuallyOperatedConfig::RegisterSensors(CStoreSensors*) { return true; }

CManagedObjectPtr<CState> CManuallyOperatedConfig::CreateRecordingState() {
  return MakeManagedAs<CState, CStateRecordingManuallyOperated>(this);
}

}  // namespace kelo::parsers::manual
