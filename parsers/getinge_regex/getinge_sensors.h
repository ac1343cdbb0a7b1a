// The sensors of the Getinge printouts: the Pacs printout's with the analog
// input whose column fills each, and the washer-disinfector's; and the
// device subtypes that change what the parsers read.
#pragma once

#include <array>

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::getinge {

// The string id of the Pacs stage names.
inline constexpr UINT kPacsStateNames = 1105;

// The device variant whose printouts keep every sample line.
inline constexpr int kVariantEveryLine = 0;

inline constexpr kelo::parsers::regex::RegexSensor kPacsSensors[] = {
    {"Sensor00", "{3E1BCFF0-1EEC-4103-B1D6-AE33CAB91F06}"}, {"Sensor01", "{3E1BCFF1-1EEC-4103-B1D6-AE33CAB91F06}"},
    {"Sensor02", "{3E1BCFF2-1EEC-4103-B1D6-AE33CAB91F06}"}, {"Sensor03", "{3E1BCFF3-1EEC-4103-B1D6-AE33CAB91F06}"},
    {"Sensor04", "{3E1BCFF4-1EEC-4103-B1D6-AE33CAB91F06}"}, {"Sensor05", "{3E1BCFF5-1EEC-4103-B1D6-AE33CAB91F06}"},
    {"Sensor06", "{3E1BCFF6-1EEC-4103-B1D6-AE33CAB91F06}"}, {"Sensor07", "{3E1BCFF7-1EEC-4103-B1D6-AE33CAB91F06}"},
    {"Sensor08", "{3E1BCFF8-1EEC-4103-B1D6-AE33CAB91F06}"}, {"Sensor09", "{EB2C5212-26EC-45BF-B357-536616A371C1}"},
    {"Sensor10", "{3E1BCFF9-1EEC-4103-B1D6-AE33CAB91F06}"}, {"Sensor11", "{2F9B5B60-1029-4AB8-BEDA-69CCDE981516}"},
    {"Sensor13", "{EB2C5214-26EC-45BF-B357-536616A371C1}"}, {"Sensor14", "{2F9B5B61-1029-4AB8-BEDA-69CCDE981516}"},
    {"Sensor15", "{2F9B5B62-1029-4AB8-BEDA-69CCDE981516}"}, {"Sensor16", "{2F9B5B63-1029-4AB8-BEDA-69CCDE981516}"},
    {"Sensor17", "{2F9B5B64-1029-4AB8-BEDA-69CCDE981516}"}, {"Sensor18", "{2F9B5B65-1029-4AB8-BEDA-69CCDE981516}"},
    {"Sensor19", "{2F9B5B66-1029-4AB8-BEDA-69CCDE981516}"}, {"Sensor24", "{2F9B5B67-1029-4AB8-BEDA-69CCDE981516}"},
    {"Sensor25", "{2F9B5B68-1029-4AB8-BEDA-69CCDE981516}"}, {"Sensor26", "{2F9B5B69-1029-4AB8-BEDA-69CCDE981516}"},
    {"Sensor27", "{EB2C5210-26EC-45BF-B357-536616A371C1}"}, {"Sensor29", "{EB2C5211-26EC-45BF-B357-536616A371C1}"},
    {"Sensor30", "{77F213A0-9C74-4A04-95AF-02B2FC90147E}"}, {"Sensor31", "{77F213A1-9C74-4A04-95AF-02B2FC90147E}"},
};

// The analog input of each sensor above, in the same order; -1: none.
inline constexpr std::array<int, std::size(kPacsSensors)> kPacsAnalogInputs = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1, 14, 15, 16, 17, 18, 19, 24, 25, 26, 27, 29, -1, -1,
};

// The identifier of the sensor an analog input fills; null for none.
constexpr const char* SensorOfAnalogInput(long input) {
  for (std::size_t i = 0; i < kPacsAnalogInputs.size(); ++i) {
    if (kPacsAnalogInputs[i] == input) return kPacsSensors[i].identifier;
  }
  return nullptr;
}

// Two temperatures in tenths of a degree and the disinfection value A0;
// the fourth gets no samples.
inline constexpr kelo::parsers::regex::RegexSensor kWdSensors[] = {
    {"Sensor01", "{DDEFE070-304D-4F03-9057-A65E02C3920A}"},
    {"Sensor02", "{DDEFE071-304D-4F03-9057-A65E02C3920A}"},
    {"Sensor03", "{DDEFE072-304D-4F03-9057-A65E02C3920A}"},
    {"Sensor04", "{DDEFE073-304D-4F03-9057-A65E02C3920A}"},
};
inline constexpr const char* kWdFirstTemperature = kWdSensors[0].identifier;
inline constexpr const char* kWdSecondTemperature = kWdSensors[1].identifier;
inline constexpr const char* kWdA0 = kWdSensors[2].identifier;

// The device subtype whose washer printouts reach the parser through the
// printer filters, line by line.
inline constexpr LONG kWdSubtypePrinter = 2;

}  // namespace kelo::parsers::getinge
