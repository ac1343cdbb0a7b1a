// The two layouts of the Euronda sealers' lines and what in the parser
// depends on the layout: which model the device module chose (property 15
// of the device information: 1 the Euromatic, anything else the Valida),
// the sensors and the string ids the configuration and the rows share.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::parsers { class CComParser; }

namespace kelo::parsers::euronda_seal {

enum class SealModel { kEuromatic, kValida };

// The model the device module wrote; the Valida without a parser or a
// device store.
SealModel ModelOf(const CComParser* parser);

// Temperature and force (both models), sealing time (Valida) and speed
// (Euromatic); samples are tenths of the device's unit.
inline constexpr const char* kSensorTemperature = "{810CABA0-7DF7-484F-A8A9-F37F452436A1}";
inline constexpr const char* kSensorForce = "{810CABA1-7DF7-484F-A8A9-F37F452436A1}";
inline constexpr const char* kSensorTime = "{810CABA2-7DF7-484F-A8A9-F37F452436A1}";
inline constexpr const char* kSensorSpeed = "{810CABA3-7DF7-484F-A8A9-F37F452436A1}";
inline constexpr double kSampleFactor = 10.0;

// Strings of the module's table the rows read.
inline constexpr UINT IDS_TYPE_NUMBER = 2000;
inline constexpr UINT IDS_TYPE_FIRST = 2001;  // 2001-2006: the program types 1 (and 0) to 6
inline constexpr UINT IDS_RESULT_NUMBER = 2100;
inline constexpr UINT IDS_RESULT_OPE = 2101;
inline constexpr UINT IDS_RESULT_OK = 20601;
inline constexpr UINT IDS_RESULT_NOK = 20602;

}  // namespace kelo::parsers::euronda_seal
