/*
 * Computes the boiling point from whole millibars by two closed formulas that work in megapascals
 * and kelvin and convert to degrees Celsius at the end.
 */
#include "channels/saturated_steam/dampf_temp.h"

#include <cmath>

namespace kelo::channels {

namespace {

constexpr double kKelvin = 273.15;
// Coefficients n1 to n10 of the IAPWS-IF97 saturation equation (region 4).
constexpr double n[11] = {0.0,
                          0.11670521452767e4,
                          -0.72421316598740e6,
                          -0.17073846940092e2,
                          0.12020824702470e5,
                          -0.32325550322333e7,
                          0.14915108613530e2,
                          -0.48232657361591e4,
                          0.40511340542057e6,
                          -0.23855557567849,
                          0.65017534844798e3};

double Megapascals(ULONG millibars) { return millibars / 10000.0; }

}  // namespace

// For 1013 mbar, ln(0.1013) is about -2.2897, the quotient about -330.556, and 373.234 K give
// 100.084 degrees.
double CDampfTemp::SaturationTemperatureEn13060(ULONG millibars) {
  double p = Megapascals(millibars);
  return 42.6776 - 3892.7 / (std::log(p) - 9.48654) - kKelvin;
}

double CDampfTemp::SaturationTemperatureIapws(ULONG millibars) {
  // The equation is written in the fourth root of the pressure, hence the double square root. n[0]
  // is filler, so that the indices match n1 to n10.
  double beta = std::sqrt(std::sqrt(Megapascals(millibars)));
  double e = beta * beta + n[3] * beta + n[6];
  double f = n[1] * beta * beta + n[4] * beta + n[7];
  double g = n[2] * beta * beta + n[5] * beta + n[8];
  double d = 2.0 * g / (-f - std::sqrt(f * f - 4.0 * e * g));
  double ts = (n[10] + d - std::sqrt((n[10] + d) * (n[10] + d) - 4.0 * (n[9] + n[10] * d))) / 2.0;
  return ts - kKelvin;
}

}  // namespace kelo::channels
