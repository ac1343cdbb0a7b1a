// CTokenAssemblySystecOpc: the cycles of a Systec autoclave from the Read
// responses of its 25 variables (result i is variable i of the list the OPC UA
// protocol reads for a Systec).
//
// - "StatusOnCycle" true opens a cycle when none is open, and every
//   response while it is true gives a sample of the six sensors with the
//   stage, the machine, software, alarm and warning texts once per cycle,
//   and the program message each time it changes;
// - the result rests on what the cycle collected: OK (", Sterile" when
//   "StatusSterile" was true at least once) unless "StatusOnError" was true
//   at least once, then NOK with the last alarm text. The responses of the
//   cycle count, the one that ends it included;
// - "StatusOnError" and "StatusSterile" are read as flags whatever type the
//   server gives them: a Boolean as it is, a number (the device's error
//   code) as set when it is not 0, a text "true"/"false" or a number in it.
//   A code 0 is thus no error, not the NOK that any stored number gave;
// - a response in which "StatusOnCycle" is not observed (Bad status,
//   missing, not decoded) changes nothing: the cycle goes on until a good
//   value ends it or the recording state's time-out does.
#pragma once

#include <cstddef>

#include "parsers/opcua_telegram/token_assembly_opc_cycle.h"

namespace kelo::parsers::systec {

// The variables, in the order the client reads them.
enum Variable : std::size_t {
  kAlarmErrors = 0,
  kAlarmWarnings = 1,
  kInfoSerialNum = 2,
  kInfoSoftwareVer = 3,
  kInfoMachineName = 4,
  kStatusUserAddSensor = 5,
  kStatusCurrentStage = 6,
  kStatusCycleTime = 7,
  kStatusDateTime = 8,
  kStatusDoorClosed = 9,
  kStatusMaintenance = 10,
  kStatusManualFlush = 11,
  kStatusOnCycle = 12,
  kStatusOnError = 13,
  kStatusProgMsg1 = 14,
  kStatusProgMsg2 = 15,
  kStatusProgram = 16,
  kStatusRunNumber = 17,
  kStatusSterile = 18,
  kAiChamberPress = 19,
  kAiChamberTemp = 20,
  kAiCondenseTemp = 21,
  kAiEnvPress = 22,
  kAiTempExt1 = 23,
  kAiCtrlFilterTemp = 24,
  kVariableCount = 25,
};

// All samples in hundredths.
inline constexpr kelo::parsers::opcua::OpcSensor kOpcSensors[] = {
    {"{27A42C50-E7EA-4FF7-87EC-28CD662B6A9E}", kAiChamberTemp, 100.0f},
    {"{27A42C51-E7EA-4FF7-87EC-28CD662B6A9E}", kAiChamberPress, 100.0f},
    {"{27A42C52-E7EA-4FF7-87EC-28CD662B6A9E}", kAiCondenseTemp, 100.0f},
    {"{27A42C53-E7EA-4FF7-87EC-28CD662B6A9E}", kAiEnvPress, 100.0f},
    {"{27A42C54-E7EA-4FF7-87EC-28CD662B6A9E}", kAiTempExt1, 100.0f},
    {"{27A42C55-E7EA-4FF7-87EC-28CD662B6A9E}", kAiCtrlFilterTemp, 100.0f},
};

class CTokenAssemblySystecOpc final : public CTokenAssemblyOpcCycle {
 public:
  explicit CTokenAssemblySystecOpc(kelo::parsers::CComParser* parser = nullptr) : CTokenAssemblyOpcCycle(parser) {}

 protected:
  void OnReadResults(const COpcReadResults& results) override;

 private:
  void StartCycle(const COpcReadResults& results);
  void SampleAndLines(const COpcReadResults& results);
  void EmitProgramMessage(const COpcReadResults& results, std::optional<DATE> time);
  // What the result rests on, kept in the cycle's value map.
  void Collect(const COpcReadResults& results);
  void EndCycle(const COpcReadResults& results);
};

}  // namespace kelo::parsers::systec
