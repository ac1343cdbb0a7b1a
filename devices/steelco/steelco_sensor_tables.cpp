/*
 * Expands 44 compact constant rows into the full sensor rows the kit's table writer takes. One
 * number per row yields the key, the id and the text id, while the colour is worked out from a
 * base and a fraction. A single constant object owns the strings and the rows pointing into them;
 * it is filled during static initialisation and afterwards only read through the span.
 */
#include "devices/steelco/steelco_sensor_tables.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/corelib/maths/color_ref.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/steelco/steelco_strings.h"

namespace kelo::devices::steelco {

using namespace kelo::devices::kit;

// The 44 here and the row count asserted below are separate literals, so change them together. A
// row of a new kind needs its bit in the mask too.
const TableWriterBuild kTableBuild = {
    .named = 44,
    .kinds_mask = kBasicKinds | KindBit(kConductivity) | KindBit(kPercentage) | KindBit(kVoltage) | KindBit(kValue)};

namespace {

struct DataLiveRow {
  ULONG number;  // the key's three digits, the id's last byte, the text's offset
  ULONG kind;
  ULONG unit;
  double maximum;
  ULONG base;
  double fraction;
  ULONG reference;
};

// Scale 0.01 and minimum 0 for every row. Fractions are those the shades
// were made with; the few decimals are the stored doubles.
constexpr double T = 150, P = 3600, V = 400, C = 100;
// Numbers must be unique and at most 255, since the id has just two hex digits for them. They have
// gaps, so a row's position is not its number. Rows of one base colour differ by fraction: base
// 0x0080FF climbs in twelfths, from 0 for number 3 to 10/12 for number 21.
constexpr DataLiveRow kDataLive[] = {
    {1, kTemperature, 0, T, 0x0000FF, 0, 1},       {2, kTemperature, 0, T, 0x0000FF, 1.0 / 8, 1},
    {3, kTemperature, 0, T, 0x0080FF, 0, 1},       {4, kTemperature, 0, T, 0x0080FF, 1.0 / 12, 1},
    {5, kTemperature, 0, T, 0x0000FF, 1.0 / 4, 1}, {6, kTemperature, 0, T, 0x0080FF, 1.0 / 6, 1},
    {7, kTemperature, 0, T, 0x0080FF, 1.0 / 4, 1}, {8, kTemperature, 0, T, 0x0080FF, 1.0 / 3, 1},
    {9, kTemperature, 0, T, 0x0080FF, 0.41666666666666663, 1},
    {10, kTemperature, 0, T, 0x0080FF, 1.0 / 2, 1},
    {11, kTemperature, 0, T, 0x0080FF, 0.5833333333333333, 1},
    {12, kTemperature, 0, T, 0x0080FF, 2.0 / 3, 1},
    {13, kTemperature, 0, T, 0x0080FF, 3.0 / 4, 1},
    {21, kTemperature, 0, T, 0x0080FF, 0.8333333333333333, 1},
    {30, kPressure, 3, P, 0xFF0000, 0, 0},         {31, kPressure, 3, P, 0xFF0000, 1.0 / 3, 0},
    {32, kPressure, 3, P, 0x800080, 0, 0},         {33, kPressure, 3, P, 0x800080, 1.0 / 5, 0},
    {34, kPressure, 3, P, 0x800080, 2.0 / 5, 0},   {50, kValue, 0, V, 0x1E69D2, 0, 1},
    {51, kPercentage, 0, C, 0x00FF00, 0, 1},       {52, kValue, 0, V, 0x1E69D2, 1.0 / 14, 1},
    {60, kValue, 0, V, 0x1E69D2, 1.0 / 7, 1},      {70, kValue, 0, V, 0x1E69D2, 3.0 / 14, 1},
    {71, kValue, 0, V, 0x1E69D2, 2.0 / 7, 1},      {72, kValue, 0, V, 0x1E69D2, 0.3571428571428571, 1},
    {76, kValue, 0, V, 0x1E69D2, 3.0 / 7, 1},      {80, kValue, 0, V, 0x1E69D2, 1.0 / 2, 1},
    {81, kValue, 0, V, 0x1E69D2, 4.0 / 7, 1},      {82, kValue, 0, V, 0x1E69D2, 0.6428571428571428, 1},
    {90, kValue, 0, V, 0x1E69D2, 0.7142857142857142, 1},
    {91, kValue, 0, V, 0x1E69D2, 11.0 / 14, 1},
    {92, kValue, 0, V, 0x1E69D2, 6.0 / 7, 1},
    {192, kPressure, 3, P, 0x800080, 0.6000000000000001, 0},
    {200, kPercentage, 0, C, 0x00FF00, 1.0 / 6, 1},
    {201, kVoltage, 1, 15, 0xC0C0C0, 0, 2},        {202, kVoltage, 1, 15, 0xC0C0C0, 1.0 / 3, 2},
    {203, kTemperature, 0, T, 0x0000FF, 3.0 / 8, 1}, {204, kTemperature, 0, T, 0x0000FF, 1.0 / 2, 1},
    {205, kTemperature, 0, T, 0x0000FF, 5.0 / 8, 1}, {206, kTemperature, 0, T, 0x0000FF, 3.0 / 4, 1},
    {207, kPercentage, 0, C, 0x00FF00, 1.0 / 3, 2}, {208, kPercentage, 0, C, 0x00FF00, 1.0 / 2, 2},
    {209, kPercentage, 0, C, 0x00FF00, 2.0 / 3, 2},
};
static_assert(std::size(kDataLive) == 44);

// A NaN fraction means the base colour is taken as it stands; any other fraction, 0 included, goes
// through LightenedColour.
ULONG Shade(ULONG base, double fraction) { return std::isnan(fraction) ? base : maths::LightenedColour(base, fraction); }

// The DataLive rows with their keys and ids, which the rows point into.
struct DataLiveTables {
  // The rows hold bare pointers into these two vectors, so neither may change once the rows are
  // made. The rows of a copied object would still point into the original's strings.
  std::vector<std::string> keys;
  std::vector<std::u16string> ids;
  std::vector<SensorTableRow> rows;

  DataLiveTables() {
    keys.reserve(std::size(kDataLive));
    ids.reserve(std::size(kDataLive));
    for (const DataLiveRow& row : kDataLive) {
      char key[32];
      char id[64];
      // Number 1 gives "Sensor001" and an id starting "{E326E001"; number 192 gives "Sensor192"
      // and, in hex, "{E326E0C0".
      std::snprintf(key, sizeof(key), "Sensor%03lu", static_cast<unsigned long>(row.number));
      std::snprintf(id, sizeof(id), "{E326E0%02lX-DFDE-49C7-AA87-A18920A7BC14}", static_cast<unsigned long>(row.number));
      const std::string text(id);
      keys.emplace_back(key);
      // Widens character by character, which is correct because the id is plain ASCII.
      ids.emplace_back(text.begin(), text.end());
    }
    // A second pass, because c_str() is taken only once both vectors are complete. Growth while
    // filling could move the strings and leave earlier pointers dangling.
    for (std::size_t i = 0; i < std::size(kDataLive); ++i) {
      const DataLiveRow& row = kDataLive[i];
      rows.push_back({keys[i].c_str(), ids[i].c_str(), 0.01, IDS_DATALIVE_SENSOR + row.number, row.kind, row.unit, 0,
                      row.maximum, Shade(row.base, row.fraction), row.reference});
    }
  }
};

// Built when the module loads, before any model writes them.
const DataLiveTables kDataLiveTables;

}  // namespace

// The view stays valid while the module is loaded. Do not call this from another source file's
// static initialiser: the order between files is not fixed, and the rows may not exist yet.
std::span<const SensorTableRow> DataLiveTable() { return kDataLiveTables.rows; }

}  // namespace kelo::devices::steelco
