// Prints the saturation temperatures of a sweep of pressures, one line each:
// millibars, EN 13060 and IAPWS temperature in degrees Celsius.
#include <cstdio>

#include "channels/saturated_steam/dampf_temp.h"

using kelo::channels::CDampfTemp;

int main() {
  for (ULONG millibars = 10; millibars <= 200000; millibars += millibars < 5000 ? 7 : 997) {
    std::printf("%lu %.9f %.9f\n", static_cast<unsigned long>(millibars),
                CDampfTemp::SaturationTemperatureEn13060(millibars), CDampfTemp::SaturationTemperatureIapws(millibars));
  }
  return 0;
}
