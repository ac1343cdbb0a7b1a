#include "protocols/sirona_dac/protocol_state_dac_universal.h"

#include "protocols/sirona_dac/result_dac_uni.h"

namespace kelo::sirona_dac {

using kelo::protocols::CResultNg;
using kelo::protocols::CTelegramNg;
using kelo::protocols::CTimeControlNg;
using kelo::protocols::kMarkReceived;
using kelo::protocols::kMarkRequest;
using kelo::protocols::kReasonAnswered;
using kelo::protocols::kReasonError;
using kelo::protocols::kReasonStart;
using kelo::protocols::kReasonTimeout;
using kelo::protocols::kTimeoutAnswer;
using kelo::protocols::kTimeoutPacing;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CResultNg> CProtocolStateDacUniversal::CreateResult() { return MakeManaged<CResultDacUni>(); }

bool CProtocolStateDacUniversal::ResultFlag(DWORD key) { return result_ && GetDacFlag(result_->GetData(), key); }

CManagedObjectPtr<CTelegramNg> CProtocolStateDacUniversal::NextTelegram(int reason) {
  auto* current = dynamic_cast<CTelegramDacUni*>(GetTelegram());
  if (reason == kReasonStart || current == nullptr) return NewDacUniTelegram(DacUniTelegram::DisablePrinter);
  switch (reason) {
    case kReasonAnswered:
      return AfterAnswer(*current);
    case kReasonTimeout:
      // The printout ends with the unit's silence; every other telegram is asked again.
      if (current->Id() == DacUniTelegram::PrinterProtocol) return NewDacUniTelegram(DacUniTelegram::TemperatureChamber);
      return current;
    case kReasonError:
      return current;
    default:
      return nullptr;
  }
}

CManagedObjectPtr<CTelegramNg> CProtocolStateDacUniversal::AfterAnswer(CTelegramDacUni& current) {
  using T = DacUniTelegram;
  T next = T::TemperatureChamber;
  switch (current.Id()) {
    case T::DisablePrinter: next = T::SoftwareVersion; break;
    case T::SoftwareVersion: next = T::PressureType; break;
    case T::PressureType: next = T::SerialNumber; break;
    case T::SerialNumber: next = T::SystemState; break;
    case T::SystemState:
      if (current.GetVerdict()) {
        bool started = ResultFlag(kDacKeyRunning);
        if (started && ResultFlag(kDacKeyHasCounters)) next = T::CycleCounter121;
        if (!started && ResultFlag(kDacKeyHasCycleData)) next = T::ValidCycleData;
      }
      break;
    case T::TemperatureChamber: next = T::PressureChamber; break;
    case T::PressureChamber: next = T::SystemState; break;
    case T::CycleCounter121: next = T::CycleCounter134; break;
    case T::CycleCounter134: next = T::CycleCounterPrion; break;
    case T::CycleCounterPrion: next = T::TemperatureChamber; break;
    case T::ValidCycleData: next = current.GetVerdict() ? T::GetPrinterProtocol : T::CheckStart; break;
    case T::GetPrinterProtocol: next = current.GetVerdict() ? T::PrinterProtocol : T::SystemState; break;
    case T::CheckStart: next = current.GetVerdict() ? T::TemperatureChamber : T::ValidCycleData; break;
    case T::PrinterProtocol: return nullptr;  // stays current and keeps receiving
  }
  return NewDacUniTelegram(next);
}

bool CProtocolStateDacUniversal::OnTimeout(int kind) {
  CTimeControlNg* control = GetTimeControl();
  if (control == nullptr) return false;
  if (kind == kTimeoutPacing) return control->IsElapsed(kMarkRequest, kPacing);
  if (kind != kTimeoutAnswer) return false;
  auto* current = dynamic_cast<CTelegramDacUni*>(GetTelegram());
  if (current != nullptr && current->Id() == DacUniTelegram::PrinterProtocol) {
    return control->IsElapsed(kMarkReceived, kPrintoutSilence);
  }
  return control->IsElapsed(kMarkRequest, kAnswerTimeout);
}

}  // namespace kelo::sirona_dac
