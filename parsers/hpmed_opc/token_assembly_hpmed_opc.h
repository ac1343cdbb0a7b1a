// CTokenAssemblyHpMedOpc: the cycles of an HpMed steriliser from the Read
// responses of its twenty variables (result i is variable i of the list
// the OPC UA protocol reads for an HpMed).
//
// - "ProcessActive" true opens a cycle when none is open (start values,
//   the set-point lines of 121 or 134 degrees), and every response while
//   it is true gives a sample of the six sensors with the phase, then the
//   machine-type and error texts, each once per cycle;
// - "ProcessActive" false ends an open cycle: NOK when "ProcessAborted"
//   was true (in this response, or in the last one of the cycle that
//   observed it), OK otherwise;
// - a response in which "ProcessActive" is not observed (Bad status,
//   missing, not decoded) changes nothing: the cycle goes on until a good
//   value ends it or the recording state's time-out does.
#pragma once

#include <cstddef>

#include "parsers/opcua_telegram/token_assembly_opc_cycle.h"

namespace kelo::parsers::hpmed {

// The variables, in the order the client reads them.
enum Variable : std::size_t {
  kProcessAborted = 0,
  kProcessActive = 1,
  kWaitUserAckn = 2,
  kBatchnumber = 3,
  kSerialNumberPlc = 4,
  kActPressure = 5,
  kActPressureExt = 6,
  kActSteamPressure = 7,
  kActSteamTemperature = 8,
  kActTemperature = 9,
  kActTemperatureExt = 10,
  kSetSteriTemperature = 11,
  kSetSteriTime = 12,
  kCurrentDate = 13,
  kCurrentProcessPhase = 14,
  kCurrentTime = 15,
  kErrorText = 16,
  kMachineType = 17,
  kProgramName = 18,
  kProgramType = 19,
  kVariableCount = 20,
};

inline constexpr kelo::parsers::opcua::OpcSensor kOpcSensors[] = {
    {"{53969890-109E-46F9-A795-6266A5A0484B}", kActTemperature, 10.0f},
    {"{53969891-109E-46F9-A795-6266A5A0484B}", kActTemperatureExt, 10.0f},
    {"{53969892-109E-46F9-A795-6266A5A0484B}", kActSteamTemperature, 10.0f},
    {"{53969893-109E-46F9-A795-6266A5A0484B}", kActPressure, 1.0f},
    {"{53969894-109E-46F9-A795-6266A5A0484B}", kActPressureExt, 1.0f},
    {"{53969895-109E-46F9-A795-6266A5A0484B}", kActSteamPressure, 1.0f},
};

class CTokenAssemblyHpMedOpc final : public CTokenAssemblyOpcCycle {
 public:
  explicit CTokenAssemblyHpMedOpc(kelo::parsers::CComParser* parser = nullptr) : CTokenAssemblyOpcCycle(parser) {}

 protected:
  void OnReadResults(const COpcReadResults& results) override;

 private:
  void StartCycle(const COpcReadResults& results);
  void EmitSetPointLines(const COpcReadResults& results);
  void SampleAndLines(const COpcReadResults& results);
  void EndCycle(const COpcReadResults& results);
};

}  // namespace kelo::parsers::hpmed
