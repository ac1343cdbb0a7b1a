// The sensor rows a writer leaves out are named, not dropped in silence: a
// kind the writer (or its build) does not know, a table row past the last
// named position, an incomplete row.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "devices/module_kit/sensor_rows.h"

namespace kelo::devices::kit {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(DroppedRows, NamesEveryRowTheWriterLeavesOut) {
  const SensorRow rows[] = {
      {"Direct1", 30701, u"{A}", 30809, 30152, kTemperature, 0, 0.1, 0xFF, 0, 100},
      {"Direct10", 30702, u"{B}", 30809, 30152, 10, 0, 0.1, 0xFF, 0, 100},  // no texts for kind 10
  };
  const SensorTableRow table[] = {
      {"Sensor03", u"{C}", 0.1, 30809, kVolume, 0, 0, 100, 0xFF},        // the build does not know volumes
      {"Sensor01", u"{D}", 0.1, 30809, kTemperature, 0, 0, 100, 0xFF},
      {"Sensor02", u"{E}", kNaN, 30809, kTemperature, 0, 0, 100, 0xFF},  // no scale
      {"Sensor04", u"{F}", 0.1, 30809, kPressure, 1, 0, 100, 0xFF},      // past the two named positions
  };
  const TableWriterBuild build = {.named = 2, .kinds_mask = kBasicKinds};
  EXPECT_EQ(DroppedRows({.rows = rows, .table = table, .build = &build}),
            (std::vector<std::string>{"Direct10", "Sensor02", "Sensor03", "Sensor04"}));
  const TableWriterBuild wide = {.named = 4, .kinds_mask = kBasicKinds | KindBit(kVolume)};
  EXPECT_EQ(DroppedRows({.table = table, .build = &wide}), (std::vector<std::string>{"Sensor02"}));
  EXPECT_TRUE(DroppedRows({.rows = {rows, 1}}).empty());
}

}  // namespace
}  // namespace kelo::devices::kit
