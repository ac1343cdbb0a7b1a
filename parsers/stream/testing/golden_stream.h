// For the binary stream parsers' tests: a composed byte stream against its
// golden records, fed whole, byte by byte and split at each cut position
// (around the frame bytes the caller names, if any). No clock
// time passes between the pieces: the records take their times from the
// clock, and every cut must stamp alike.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "parsers/framework/testing/test_host.h"

namespace kelo::parsers::stream::testing {

// The stream from `fixture_path`, which KELO_UPDATE_GOLDEN first writes from
// `composed`; the test fails when the two differ, so that a fixture cannot
// drift from the builders that made it.
inline std::string ComposedFixture(const std::string& fixture_path, const std::string& composed) {
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(fixture_path, std::ios::binary) << composed;
  const std::string stream = kelo::parsers::testing::ReadFixture(fixture_path);
  EXPECT_EQ(stream, composed) << fixture_path << " is not what its builders make";
  return stream;
}

// The records of the whole stream, after comparing their dumps (joined by
// "----" lines) with `golden_path` (written first under KELO_UPDATE_GOLDEN)
// and with the records of every other cut.
inline std::vector<std::string> ExpectGoldenHoweverCut(const kelo::parsers::testing::ParserFactory& factory,
                                                       const std::string& stream, const std::string& golden_path,
                                                       const kelo::parsers::testing::RecordPreparer& prepare,
                                                       std::string_view frame_bytes = {}) {
  using kelo::parsers::testing::ReplayMode;
  auto replay = [&](ReplayMode mode, std::size_t split) {
    return kelo::parsers::testing::Replay(factory, stream, mode, split, 0, 0, prepare).records;
  };
  const std::vector<std::string> whole = replay(ReplayMode::kWhole, 0);
  std::string joined;
  for (const std::string& record : whole) joined += (joined.empty() ? "" : "----\n") + record;
  if (std::getenv("KELO_UPDATE_GOLDEN") != nullptr) std::ofstream(golden_path, std::ios::binary) << joined;
  EXPECT_EQ(joined, kelo::parsers::testing::ReadFixture(golden_path));
  EXPECT_EQ(replay(ReplayMode::kByteByByte, 0), whole) << "byte by byte";
  for (std::size_t split : kelo::parsers::testing::CutPositionsOf(stream, frame_bytes)) {
    if (replay(ReplayMode::kSplitAt, split) != whole) {
      ADD_FAILURE() << "split at " << split << " gives other records";
      break;
    }
  }
  return whole;
}

}  // namespace kelo::parsers::stream::testing
