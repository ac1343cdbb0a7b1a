/*
 * Supplies the sixteen sensor rows shared by the Cefla devices, along with their display names.
 * The constant table keeps a base colour and a lightening factor for each row; the first request
 * for the sensors turns these into final colours and keeps the result for later calls. Writing a
 * device's sensors hands that finished table to the kit's writer together with the limits it is to
 * work under. The names take a separate path: they are merged by id into the texts a module brings
 * itself.
 */
#include "devices/module_shell/cefla/cefla_family.h"

#include <algorithm>
#include <array>

#include "platform/corelib/maths/color_ref.h"
#include "devices/module_kit/sensor_rows.h"

namespace kelo::devices::cefla {

using kelo::corelib::CKeloStorage;

namespace {

using namespace kelo::devices::kit;  // NOLINT: the rows read as the tables they come from

// Must cover the whole table, as the kit leaves out rows past the last named position or of a kind
// missing from the mask: 16 reaches Sensor16, and kValue is added for the power, conductivity and
// supply rows.
constexpr TableWriterBuild kBuild = {.named = 16, .kinds_mask = kBasicKinds | KindBit(kValue)};
constexpr ULONG kMbar = 3;
constexpr ULONG kChannelReference = 1;

// A row with the base colour and how far it is lightened.
struct ShadedRow {
  // Its colour is still the unlightened base here; Shade() puts the final one into a copy.
  SensorTableRow row;
  double lighten;
};

// Steps that keep rows of one base colour apart: the four reds run from 0 to 3/5, the eight greys
// from 0 to 7/9, so none gets the full factor of 1.
constexpr double kFifth = 0.2;
constexpr double kNinth = 1.0 / 9;

constexpr SensorTableRow Row(const char* key, const char16_t* id, double scale, UINT name, ULONG kind, ULONG unit,
                             double minimum, double maximum, ULONG colour) {
  return {key, id, scale, name, kind, unit, minimum, maximum, colour, kChannelReference};
}

// clang-format off
constexpr ShadedRow kRows[] = {
    {Row("Sensor01", u"{1515CC20-BD15-4898-AF7B-2879848016F7}", 0.01, 50001, kTemperature, 0, 0, 200, 0x0000FF), 0},
    {Row("Sensor02", u"{1515CC21-BD15-4898-AF7B-2879848016F7}", 0.01, 50002, kTemperature, 0, 0, 200, 0x0000FF), 1 * kFifth},
    {Row("Sensor03", u"{1515CC22-BD15-4898-AF7B-2879848016F7}", 0.01, 50003, kTemperature, 0, 0, 200, 0x0000FF), 2 * kFifth},
    {Row("Sensor04", u"{1515CC23-BD15-4898-AF7B-2879848016F7}", 0.01, 50004, kTemperature, 0, 0, 200, 0x0000FF), 3 * kFifth},
    {Row("Sensor05", u"{1515CC24-BD15-4898-AF7B-2879848016F7}", 1.0, 50005, kPressure, kMbar, -1000, 3000, 0xFF0000), 0},
    {Row("Sensor06", u"{1515CC25-BD15-4898-AF7B-2879848016F7}", 0.01, 50006, kTemperature, 0, 0, 200, 0x00FF00), 0},
    {Row("Sensor07", u"{1515CC26-BD15-4898-AF7B-2879848016F7}", 0.1, 50007, kValue, 0, 0, 340, 0xC0C0C0), 0},
    {Row("Sensor08", u"{1515CC27-BD15-4898-AF7B-2879848016F7}", 0.01, 50008, kTemperature, 0, 0, 200, 0x00FF00), 1.0 / 3},
    {Row("Sensor09", u"{1515CC28-BD15-4898-AF7B-2879848016F7}", 0.1, 50009, kValue, 0, 0, 340, 0xC0C0C0), 1 * kNinth},
    {Row("Sensor10", u"{1515CC29-BD15-4898-AF7B-2879848016F7}", 0.01, 50010, kTemperature, 0, 0, 200, 0x0080FF), 0},
    {Row("Sensor11", u"{1515CC2A-BD15-4898-AF7B-2879848016F7}", 0.1, 50011, kValue, 0, 0, 340, 0xC0C0C0), 2 * kNinth},
    {Row("Sensor12", u"{1515CC2B-BD15-4898-AF7B-2879848016F7}", 1.0, 50012, kValue, 0, 0, 340, 0xC0C0C0), 3 * kNinth},
    {Row("Sensor13", u"{1515CC2C-BD15-4898-AF7B-2879848016F7}", 0.01, 50013, kValue, 0, 0, 340, 0xC0C0C0), 4 * kNinth},
    {Row("Sensor14", u"{1515CC2D-BD15-4898-AF7B-2879848016F7}", 0.01, 50014, kValue, 0, 0, 340, 0xC0C0C0), 5 * kNinth},
    {Row("Sensor15", u"{1515CC2E-BD15-4898-AF7B-2879848016F7}", 0.01, 50015, kValue, 0, 0, 340, 0xC0C0C0), 6 * kNinth},
    {Row("Sensor16", u"{1515CC2F-BD15-4898-AF7B-2879848016F7}", 0.1, 50016, kValue, 0, 0, 340, 0xC0C0C0), 7 * kNinth},
};

// The names stand in English in every build.
constexpr kelo::com::StringEntry kSensorNames[] = {
    {50001, u"Temp. Chamber"},       {50002, u"Temp. Steam Generator"}, {50003, u"Temp. Heating Band"},
    {50004, u"Temp. Exchanger Probe"}, {50005, u"Pres. Chamber"},       {50006, u"Generator Temp Ref"},
    {50007, u"Generator Power"},     {50008, u"Bandage Temp Ref"},      {50009, u"Bandage Power"},
    {50010, u"Temp. CPU"},           {50011, u"Temp. NTC_H2O"},         {50012, u"Conductivity"},
    {50013, u"PS Voltage"},          {50014, u"PS Current"},            {50015, u"PS Power"},
    {50016, u"PS Frequency"},
};
// clang-format on

std::array<SensorTableRow, std::size(kRows)> Shade() {
  std::array<SensorTableRow, std::size(kRows)> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i] = kRows[i].row;
    // Has to follow the row copy, which would otherwise put the base colour back over the shade.
    rows[i].colour = maths::LightenedColour(kRows[i].row.colour, kRows[i].lighten);
  }
  return rows;
}

}  // namespace

std::span<const SensorTableRow> CeflaSensors() {
  // Built once, on the first call; being static, it outlives the returned span, which would dangle
  // over a local array.
  static const std::array<SensorTableRow, std::size(kRows)> kShaded = Shade();
  return kShaded;
}

HRESULT CCeflaDevice::WriteSensors(const CKeloStorage& storage) {
  // The kit:: prefix is needed: inside this member the bare name would find the member itself, not
  // the kit's function.
  return kit::WriteSensors(storage, {.table = CeflaSensors(), .build = &kBuild}, false, kModelScale);
}

std::vector<kelo::com::StringEntry> WithSensorNames(std::span<const kelo::com::StringEntry> own) {
  std::vector<kelo::com::StringEntry> texts(own.begin(), own.end());
  texts.insert(texts.end(), std::begin(kSensorNames), std::end(kSensorNames));
  // The module's own texts may come in any order and with ids on either side of 50001 to 50016, so
  // the merged list is sorted as a whole. An id present in both stays twice, in no fixed order,
  // because std::sort is not stable.
  std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return texts;
}

}  // namespace kelo::devices::cefla
