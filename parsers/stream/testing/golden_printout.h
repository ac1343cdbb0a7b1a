// For the record tests of the stream parsers: a printout fed whole, byte
// by byte and split at each cut position must give the same records, and the
// whole run's records must equal the golden dump kept beside the test
// (KELO_UPDATE_GOLDEN rewrites it).
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "parsers/framework/testing/test_host.h"

namespace kelo::parsers::stream::testing {

struct GoldenPrintout {
  kelo::parsers::testing::ParserFactory factory;
  std::string fixture;
  std::string golden_path;
  std::size_t records = 1;
  // A printout that only a time-out ends is finished by ticks of this.
  ULONGLONG finish_ms = 0;
  // The clock's advance between two pieces; 0 for parsers whose records
  // take their times from the clock.
  ULONGLONG tick_ms = 10;
  // What the device module writes into each record's device copy.
  kelo::parsers::testing::RecordPreparer prepare = {};
};

// The whole run's records, for further checks.
inline std::vector<std::string> ExpectGoldenPrintout(const GoldenPrintout& g) {
  using kelo::parsers::testing::Replay;
  using kelo::parsers::testing::ReplayMode;
  EXPECT_FALSE(g.fixture.empty());
  const auto whole = Replay(g.factory, g.fixture, ReplayMode::kWhole, 0, g.tick_ms, g.finish_ms, g.prepare);
  EXPECT_EQ(whole.records.size(), g.records);
  std::string joined;
  for (const std::string& record : whole.records) joined += record + "----\n";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(g.golden_path, std::ios::binary) << joined;
  EXPECT_EQ(joined, kelo::parsers::testing::ReadFixture(g.golden_path));
  EXPECT_EQ(Replay(g.factory, g.fixture, ReplayMode::kByteByByte, 0, g.tick_ms, g.finish_ms, g.prepare).records, whole.records)
      << "byte by byte";
  for (std::size_t split : kelo::parsers::testing::CutPositions(g.fixture)) {
    if (Replay(g.factory, g.fixture, ReplayMode::kSplitAt, split, g.tick_ms, g.finish_ms, g.prepare).records != whole.records) {
      ADD_FAILURE() << "split at " << split << " gives other records";
      break;
    }
  }
  return whole.records;
}

}  // namespace kelo::parsers::stream::testing
