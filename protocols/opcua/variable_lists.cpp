/*
 * Turns a device kind into the nodes to read: VariablesOf picks a fixed name table, and Targets
 * wraps its names one by one, keeping their order.
 */
#include "protocols/opcua/variable_lists.h"

#include <span>

namespace kelo::opcua_protocol {

namespace {

// The position is the meaning, since results are taken by order: ProcessAborted is result 0,
// ActPressure result 5. Inserting or moving a name shifts the results behind it.
constexpr const char* kHpMed[] = {
    "ProcessAborted",    "ProcessActive",       "WaitUserAckn",        "Batchnumber",    "SerialNumberPLC",
    "ActPressure",       "ActPressureEXT",      "ActSteamPressure",    "ActSteamTemperature", "ActTemperature",
    "ActTemperatureEXT", "SetSteriTemperature", "SetSteriTime",        "CurrentDate",    "CurrentProcessPhase",
    "CurrentTime",       "ErrorText",           "MachineType",         "ProgramName",    "ProgramType",
};

// The same rule holds here: AiChamberPress is result 19.
constexpr const char* kSystec[] = {
    "AlarmErrors",        "AlarmWarnings",      "InfoSerialNum",      "InfoSoftwareVer",   "InfoMachineName",
    "StatusUserAddSensor", "StatusCurrentStage", "StatusCycleTime",   "StatusDateTime",    "StatusDoorClosed",
    "StatusMaintenance",  "StatusManualFlush",  "StatusOnCycle",      "StatusOnError",     "StatusProgMsg1",
    "StatusProgMsg2",     "StatusProgram",      "StatusRunNumber",    "StatusSterile",     "AiChamberPress",
    "AiChamberTemp",      "AiCondenseTemp",     "AiEnvPress",         "AiTempExt1",        "AiCtrlFilterTemp",
};

std::vector<opcua::ReadTarget> Targets(std::span<const char* const> names) {
  std::vector<opcua::ReadTarget> targets;
  for (const char* name : names) targets.push_back({kVariableNamespace, name});
  return targets;
}

}  // namespace

std::vector<opcua::ReadTarget> VariablesOf(std::uint32_t kind) {
  // The kind arrives as a plain number, so values outside DeviceKind are possible and end in the
  // default branch.
  switch (kind) {
    case kDeviceHpMed:
      return Targets(kHpMed);
    case kDeviceSystec:
      return Targets(kSystec);
    default:
      return {};
  }
}

}  // namespace kelo::opcua_protocol
