// CDampfTemp: the saturation temperature of steam at a pressure, after
// EN 13060 and after the IAPWS-IF97 saturation equation.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::channels {

class CDampfTemp {
 public:
  // Pressure in millibars, temperature in degrees Celsius.
  static double SaturationTemperatureEn13060(ULONG millibars);
  static double SaturationTemperatureIapws(ULONG millibars);
};

}  // namespace kelo::channels
