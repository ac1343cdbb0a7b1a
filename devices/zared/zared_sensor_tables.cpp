#include "devices/zared/zared_sensor_tables.h"

#include <array>

#include "devices/zared/zared_strings.h"

namespace kelo::devices::zared {

namespace {

using R = SensorTableRow;
constexpr ULONG kNtc = IDS_SENSOR_TYPE_NTC;
constexpr ULONG kUnset = R::kUnset;

constexpr R kTableA[] = {
    {u"Sensor01", u"{1A85EA60-D799-4ABB-8CF5-28E40026FD46}", 0.01, 2220, R::kTemperature, 0, 0, 130, 0x0000FF, kUnset, kNtc},
    {u"Sensor02", u"{1A85EA61-D799-4ABB-8CF5-28E40026FD46}", 0.01, 2227, R::kTemperature, 0, 0, 130, 0x00FFFF, kUnset, kNtc},
    {u"Sensor03", u"{1A85EA62-D799-4ABB-8CF5-28E40026FD46}", 1, 2222, R::kTimeLike, 0, 0, 10000, 0x9314FF},
    {u"Sensor04", u"{1A85EA63-D799-4ABB-8CF5-28E40026FD46}", 1, 2223, R::kConductivity, 0, 0, 4000, 0xFF8000},
    {u"Sensor05", u"{1A85EA64-D799-4ABB-8CF5-28E40026FD46}", 1, 2224, R::kPressure, 3, 0, 800, 0xFF0000},
    {u"Sensor06", u"{1A85EA65-D799-4ABB-8CF5-28E40026FD46}", 0.01, 2230, R::kTemperature, 0, 0, 130, 0x8000FF, kUnset, kNtc},
    {u"Sensor07", u"{1A85EA66-D799-4ABB-8CF5-28E40026FD46}", 0.01, 2228, R::kTemperature, 0, 0, 130, 0x0080FF, kUnset, kNtc},
    {u"Sensor08", u"{1A85EA67-D799-4ABB-8CF5-28E40026FD46}", 0.01, 2229, R::kTemperature, 0, 0, 130, 0x800080, kUnset, kNtc},
};

constexpr R kTableAXkm[] = {
    kTableA[0], kTableA[1], kTableA[2], kTableA[3],
    {u"Sensor05", u"{1A85EA64-D799-4ABB-8CF5-28E40026FD46}", 1, 2224, R::kPressure, 3, 0, 5000, 0xFF0000},
    kTableA[5], kTableA[6], kTableA[7],
};

// Tables B, C and E differ only in ids and in the scale of three temperatures.
using Ids = const char16_t* const[7];
constexpr std::array<R, 7> TableB(const Ids& id, double t) {
  return {{
      {u"Sensor01", id[0], t, 2220, R::kTemperature, 0, 0, 130, 0x0000FF, kUnset, kNtc},
      {u"Sensor02", id[1], t, 2221, R::kTemperature, 0, 0, 130, 0x00FFFF, kUnset, kNtc},
      {u"Sensor03", id[2], 1, 2222, R::kTimeLike, 0, 0, 10000, 0x9314FF},
      {u"Sensor04", id[3], 1, 2223, R::kConductivity, 0, 0, 4000, 0xFF8000},
      {u"Sensor05", id[4], 1, 2224, R::kPressure, 3, 0, 5000, 0xFF0000},
      {u"Sensor06", id[5], t, 2225, R::kTemperature, 0, 0, 130, 0x00FF00, kUnset, kNtc},
      {u"Sensor07", id[6], 1, 2226, R::kConductivity, 0, 0, 4000, 0x80FF00},
  }};
}
constexpr Ids kIdsA = {u"{1A85EA60-D799-4ABB-8CF5-28E40026FD46}", u"{1A85EA61-D799-4ABB-8CF5-28E40026FD46}",
                       u"{1A85EA62-D799-4ABB-8CF5-28E40026FD46}", u"{1A85EA63-D799-4ABB-8CF5-28E40026FD46}",
                       u"{1A85EA64-D799-4ABB-8CF5-28E40026FD46}", u"{1A85EA65-D799-4ABB-8CF5-28E40026FD46}",
                       u"{1A85EA66-D799-4ABB-8CF5-28E40026FD46}"};
constexpr Ids kIdsE = {u"{CE04C2A0-F269-4B55-8CD1-9D0A8312A8C0}", u"{CE04C2A1-F269-4B55-8CD1-9D0A8312A8C0}",
                       u"{CE04C2A2-F269-4B55-8CD1-9D0A8312A8C0}", u"{CE04C2A3-F269-4B55-8CD1-9D0A8312A8C0}",
                       u"{CE04C2A4-F269-4B55-8CD1-9D0A8312A8C0}", u"{CE04C2A5-F269-4B55-8CD1-9D0A8312A8C0}",
                       u"{CE04C2A6-F269-4B55-8CD1-9D0A8312A8C0}"};

constexpr std::array<R, 7> kTableB = TableB(kIdsA, 0.01);
constexpr std::array<R, 7> kTableC = TableB(kIdsA, 0.1);
constexpr std::array<R, 7> kTableE = TableB(kIdsE, 0.1);

constexpr double kF = 0.00001;
constexpr R kTableF[] = {
    {u"Sensor01", u"{CE04C2A0-F269-4B55-8CD1-9D0A8312A8C0}", kF, 2240, R::kTemperature, 0, 0, 150, 0x0000FF, 1},
    {u"Sensor02", u"{CE04C2A1-F269-4B55-8CD1-9D0A8312A8C0}", kF, 2241, R::kTemperature, 0, 0, 150, 0x0080FF, 1},
    {u"Sensor03", u"{CE04C2A2-F269-4B55-8CD1-9D0A8312A8C0}", kF, 2242, R::kTemperature, 0, 0, 150, 0x00FFFF, 1},
    {u"Sensor04", u"{CE04C2A3-F269-4B55-8CD1-9D0A8312A8C0}", kF, 2243, R::kPressure, 1, 0, 350, 0xFF0000, 0},
    {u"Sensor05", u"{CE04C2A4-F269-4B55-8CD1-9D0A8312A8C0}", kF, 2244, R::kPressure, 1, 0, 350, 0xFF8000, 0},
    {u"Sensor06", u"{CE04C2A5-F269-4B55-8CD1-9D0A8312A8C0}", kF, 2245, R::kPressure, 1, 0, 350, 0xFFFF00, 0},
    {u"Sensor07", u"{CE04C2A6-F269-4B55-8CD1-9D0A8312A8C0}", kF, 2246, R::kValue, 0, 0, 350, 0xC0C0C0, 0},
};

constexpr R kTableCube[] = {
    {u"Sensor01", u"{990469F0-1605-46B0-9EDC-740154A15517}", 0.01, IDS_CHAMBER_TEMPERATURE, R::kTemperature, 0, 0, 170,
     0x0000FF},
    {u"Sensor02", u"{990469F1-1605-46B0-9EDC-740154A15517}", 0.0001, IDS_CHAMBER_PRESSURE, R::kPressure, 2, -1, 3,
     0xFF0000},
};

constexpr ULONG kPt100 = IDS_SENSOR_TYPE_PT100;
constexpr ULONG kPt1000 = IDS_SENSOR_TYPE_PT1000;

constexpr R kSerialBase[] = {
    {u"Sensor01", u"{9E7EC7DC-EF91-4C37-9E3F-90147DFB6569}", 0.1, 2201, R::kTemperature, 0, 0, 110, 0x0000FF, kUnset, kPt100, 0},
};

constexpr R kProfitronic[] = {
    {u"Sensor01", u"{F2FC1C51-FA34-4453-89DE-7322DE42FED4}", 0.1, 2201, R::kTemperature, 0, 0, 130, 0x0000FF, kUnset, kNtc, 0},
    {u"Sensor02", u"{F2FC1C52-FA34-4453-89DE-7322DE42FED4}", 0.1, 2202, R::kTemperature, 0, 0, 130, 0x0080FF, kUnset, kNtc, 0},
    {u"Sensor03", u"{F2FC1C53-FA34-4453-89DE-7322DE42FED4}", 0.1, 2203, R::kTemperature, 0, 0, 130, 0x00FFFF, kUnset, kNtc, 0},
    {u"Sensor04", u"{F2FC1C54-FA34-4453-89DE-7322DE42FED4}", 0.1, 2204, R::kTemperature, 0, 0, 130, 0xC0C0C0, kUnset, kNtc, 0},
};

constexpr R kPlusWashZone{u"Sensor01", u"{BC7821B0-8CE6-4716-BEF9-AD6C6CEDCDAA}", 0.1, 2201, R::kTemperature, 0, 0, 130, 0x0000FF, kUnset, kNtc, 0};
constexpr R kPlusA0{u"Sensor05", u"{BC7821B4-8CE6-4716-BEF9-AD6C6CEDCDAA}", 1, 2205, R::kTimeLike, 0, 0, 10000, 0x9314FF, kUnset, kUnset, 0};
constexpr R kPlusConductivity{u"Sensor06", u"{BC7821B5-8CE6-4716-BEF9-AD6C6CEDCDAA}", 1, 2206, R::kConductivity, 0, 0, 4000, 0xFF8000, kUnset, kUnset, 0};
constexpr R kPlusDryingAir{u"Sensor03a", u"{BC7821B6-8CE6-4716-BEF9-AD6C6CEDCDAA}", 0.1, 2207, R::kTemperature, 0, 0, 130, 0x0080FF, kUnset, kNtc, 0};

constexpr R kProfitronicPlus852x[] = {
    kPlusWashZone,
    {u"Sensor02", u"{BC7821B1-8CE6-4716-BEF9-AD6C6CEDCDAA}", 0.1, 2202, R::kTemperature, 0, 0, 130, 0x0080FF, kUnset, kNtc, 0},
    {u"Sensor03", u"{BC7821B2-8CE6-4716-BEF9-AD6C6CEDCDAA}", 0.1, 2203, R::kTemperature, 0, 0, 130, 0x00FFFF, kUnset, kNtc, 0},
    {u"Sensor04", u"{BC7821B3-8CE6-4716-BEF9-AD6C6CEDCDAA}", 0.1, 2204, R::kTemperature, 0, 0, 130, 0xC0C0C0, kUnset, kNtc, 0},
    kPlusA0,
    kPlusConductivity,
};
constexpr R kProfitronicPlus8535[] = {kPlusWashZone, kPlusDryingAir, kPlusA0};
constexpr R kProfitronicPlus8536[] = {kPlusWashZone, kPlusDryingAir, kPlusA0, kPlusConductivity};

constexpr R kSteelCo[] = {
    {u"Sensor01", u"{1343F590-F9A7-4563-B711-161A5962920C}", 0.1, 2211, R::kTemperature, 0, 0, 100, 0x0000FF, kUnset, kPt1000, 0},
    {u"Sensor02", u"{1343F591-F9A7-4563-B711-161A5962920C}", 0.1, 2212, R::kTemperature, 0, 0, 100, 0x0080FF, kUnset, kPt1000, 0},
    {u"Sensor03", u"{1343F592-F9A7-4563-B711-161A5962920C}", 0.001, 2213, R::kPressure, 2, 0, 4, 0xFF0000, kUnset, kUnset, 0},
};

constexpr R kSterilizer[] = {
    {u"Sensor01", u"{3B4F3E00-B533-412B-9C65-960E4C055B9D}", 0.1, IDS_CHAMBER_TEMPERATURE, R::kTemperature, 0, 0, 170, 0x0000FF, kUnset, kPt100, 0},
    {u"Sensor02", u"{3B4F3E01-B533-412B-9C65-960E4C055B9D}", 1, IDS_CHAMBER_PRESSURE, R::kPressure, 1, 0, 400, 0xFF0000, kUnset, kUnset, 0},
    {u"Sensor03", u"{3B4F3E02-B533-412B-9C65-960E4C055B9D}", 1, 2210, R::kPressure, 1, 0, 400, 0xC0C0C0, kUnset, kUnset, 0},
};

}  // namespace

std::span<const SensorTableRow> SensorsSerialBase() { return kSerialBase; }
std::span<const SensorTableRow> SensorsProfitronic() { return kProfitronic; }
std::span<const SensorTableRow> SensorsProfitronicPlus852x() { return kProfitronicPlus852x; }
std::span<const SensorTableRow> SensorsProfitronicPlus8535() { return kProfitronicPlus8535; }
std::span<const SensorTableRow> SensorsProfitronicPlus8536() { return kProfitronicPlus8536; }
std::span<const SensorTableRow> SensorsSteelCo() { return kSteelCo; }
std::span<const SensorTableRow> SensorsSterilizer() { return kSterilizer; }

ULONG SprayArmShade(double factor) {
  CColorRef colour(0x1E69D2);
  colour.Lighten(factor);
  return colour.GetRgb();
}

std::span<const SensorTableRow> SensorTableA() { return kTableA; }
std::span<const SensorTableRow> SensorTableAXkm() { return kTableAXkm; }
std::span<const SensorTableRow> SensorTableB() { return kTableB; }
std::span<const SensorTableRow> SensorTableC() { return kTableC; }
std::span<const SensorTableRow> SensorTableE() { return kTableE; }
std::span<const SensorTableRow> SensorTableF() { return kTableF; }
std::span<const SensorTableRow> SensorTableCube() { return kTableCube; }

std::span<const SensorTableRow> SensorTableD() {
  // The shades are derived once, before the table is first written.
  static const R kTableD[] = {
      {u"Sensor01", u"{41F66790-D8D0-4551-AE68-216E9C55CE58}", 1, 2260, R::kTimeLike, 0, 0, 10000, 0x9314FF},
      {u"Sensor02", u"{41F66791-D8D0-4551-AE68-216E9C55CE58}", 1, 2261, R::kConductivity, 0, 0, 4000, 0xFF8000},
      {u"Sensor03", u"{41F66792-D8D0-4551-AE68-216E9C55CE58}", 0.1, 2262, R::kTemperature, 0, 0, 130, 0x00FFFF, kUnset, kNtc},
      {u"Sensor04", u"{41F66793-D8D0-4551-AE68-216E9C55CE58}", 0.1, 2263, R::kTemperature, 0, 0, 130, 0x0000FF, kUnset, kNtc},
      {u"Sensor05", u"{41F66794-D8D0-4551-AE68-216E9C55CE58}", 1, 2264, R::kPressure, 3, 0, 5000, 0xFF0000},
      {u"Sensor06", u"{41F66795-D8D0-4551-AE68-216E9C55CE58}", 0.1, 2265, R::kTemperature, 0, 0, 130, 0x00FF00, kUnset, kNtc},
      {u"Sensor07", u"{41F66796-D8D0-4551-AE68-216E9C55CE58}", 0.1, 2266, R::kTemperature, 0, 0, 130, 0x80FF00, kUnset, kNtc},
      {u"Sensor11", u"{41F6679A-D8D0-4551-AE68-216E9C55CE58}", 0.1, 2267, R::kTemperature, 0, 0, 130, 0x8000FF, kUnset, kNtc},
      {u"Sensor08", u"{41F66797-D8D0-4551-AE68-216E9C55CE58}", 1, 2268, R::kValue, 0, 0, 100, SprayArmShade(0)},
      {u"Sensor09", u"{41F66798-D8D0-4551-AE68-216E9C55CE58}", 1, 2269, R::kValue, 0, 0, 100, SprayArmShade(0.25)},
      {u"Sensor10", u"{41F66799-D8D0-4551-AE68-216E9C55CE58}", 1, 2270, R::kValue, 0, 0, 100, SprayArmShade(0.5)},
  };
  return kTableD;
}

}  // namespace kelo::devices::zared
