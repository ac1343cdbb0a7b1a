// For the record tests of the stream parsers: a printout fed whole, byte
// by byte and split at every byte must give the same records, and the
// whole run's records must equal the golden dump kept beside the test
// (KELO_UPDATE_GOLDEN rewrites it). A printout that only a time-out ends
// is finished by ticks of `finish_ms`.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "parsers/framework/testing/test_host.h"

namespace kelo::parsers::stream::testing {

// The whole run's records, for further checks.
inline std::vector<std::string> ExpectGoldenPrintout(const kelo::parsers::testing::ParserFactory& factory,
                                                     const std::string& fixture, const std::string& golden_path,
                                                     std::size_t records = 1, ULONGLONG finish_ms = 0) {
  EXPECT_FALSE(fixture.empty());
  std::string difference;
  const kelo::parsers::testing::ReplayResult whole =
      kelo::parsers::testing::ReplayAllWays(factory, fixture, &difference, finish_ms);
  EXPECT_EQ(difference, "");
  EXPECT_EQ(whole.records.size(), records);
  std::string joined;
  for (const std::string& record : whole.records) joined += record + "----\n";
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden_path, std::ios::binary) << joined;
  EXPECT_EQ(joined, kelo::parsers::testing::ReadFixture(golden_path));
  return whole.records;
}

}  // namespace kelo::parsers::stream::testing
