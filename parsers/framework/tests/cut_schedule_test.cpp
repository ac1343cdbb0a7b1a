// Where the golden tests cut their fixtures: every position of a small one;
// of a large one, either side of each token boundary and hard place, and a
// stride through the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <vector>

#include "parsers/framework/testing/cut_schedule.h"

using kelo::parsers::testing::BinaryCutPositions;
using kelo::parsers::testing::BlockStarts;
using kelo::parsers::testing::CutPositions;
using kelo::parsers::testing::kCutStride;
using kelo::parsers::testing::kEveryCutUpTo;
using kelo::parsers::testing::kMaxCutBoundaries;
using kelo::parsers::testing::kMaxStrideCuts;
using kelo::parsers::testing::StrideOf;

namespace {

// `size` bytes of 'a' with these bytes placed.
std::string Fixture(std::size_t size, const std::vector<std::pair<std::size_t, char>>& placed) {
  std::string fixture(size, 'a');
  for (const auto& [at, byte] : placed) fixture[at] = byte;
  return fixture;
}

std::set<std::size_t> StrideFrom1(std::size_t size) {
  std::set<std::size_t> cuts;
  for (std::size_t at = 1; at < size; at += StrideOf(size)) cuts.insert(at);
  return cuts;
}

TEST(CutSchedule, ASmallFixtureIsCutEverywhereALargeOneAroundItsBoundariesAndAtTheStride) {
  struct Case {
    const char* what;
    std::string fixture;
    std::vector<std::size_t> hard;
    std::set<std::size_t> beyond_stride;  // for a large fixture
  };
  const std::size_t large = kEveryCutUpTo * 4;
  const std::vector<Case> cases = {
      {"no boundary", Fixture(large, {}), {}, {}},
      {"a line end and a wide character", Fixture(large, {{500, '\n'}, {700, '\xE9'}}), {}, {500, 501, 700, 701}},
      {"CR LF", Fixture(large, {{300, '\r'}, {301, '\n'}}), {}, {300, 301, 302}},
      {"markup and a separator", Fixture(large, {{400, '<'}, {410, '>'}, {600, ';'}}), {}, {400, 401, 410, 411, 600, 601}},
      {"a hard place", Fixture(large, {}), {333}, {333, 334}},
      {"boundaries at either end", Fixture(large, {{0, '\n'}, {large - 1, '\n'}}), {0, large - 1}, {large - 1}},
  };
  for (const Case& c : cases) {
    std::set<std::size_t> expected = StrideFrom1(c.fixture.size());
    expected.insert(c.beyond_stride.begin(), c.beyond_stride.end());
    const std::vector<std::size_t> cuts = CutPositions(c.fixture, c.hard);
    EXPECT_EQ(std::set<std::size_t>(cuts.begin(), cuts.end()), expected) << c.what;
    EXPECT_TRUE(std::is_sorted(cuts.begin(), cuts.end())) << c.what;
    EXPECT_EQ(std::set<std::size_t>(cuts.begin(), cuts.end()).size(), cuts.size()) << c.what << ": each once";
  }
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{2}, kEveryCutUpTo}) {
    const std::string small = Fixture(size, {});
    std::vector<std::size_t> every;
    for (std::size_t at = 1; at < size; ++at) every.push_back(at);
    EXPECT_EQ(CutPositions(small), every) << size << " bytes";
    EXPECT_EQ(BinaryCutPositions(small, "\x02"), every) << size << " bytes";
  }
}

// The stride is the prime one up to the size where it would give more than
// its bound of cuts, and beyond it the smallest prime that gives no more.
TEST(CutSchedule, TheStrideIsPrimeAndBoundsItsCuts) {
  const std::size_t up_to = kCutStride * kMaxStrideCuts;
  struct Case {
    std::size_t size;
    std::size_t stride;
  };
  for (const Case& c : {Case{kEveryCutUpTo + 1, kCutStride}, Case{up_to, kCutStride}, Case{up_to + 1, 101},
                        Case{64 * 1024, 683}, Case{1 << 20, 10937}}) {
    EXPECT_EQ(StrideOf(c.size), c.stride) << c.size;
    EXPECT_LE((c.size - 2) / StrideOf(c.size) + 1, kMaxStrideCuts) << c.size;
  }
}

// Markup has a delimiter every few bytes: they keep their cuts only as far
// as the bound, spread over the whole fixture, and the wide characters
// among them keep theirs.
TEST(CutSchedule, DenseBoundariesAreThinnedEvenlyWithoutCrowdingOutTheWideCharacters) {
  std::string markup;
  while (markup.size() < kEveryCutUpTo * 8) markup += "<v>1</v>";
  markup[markup.size() - 3] = '\xC3';
  markup[markup.size() - 2] = '\xA9';
  const std::vector<std::size_t> cuts = CutPositions(markup);
  const std::set<std::size_t> stride = StrideFrom1(markup.size());
  std::size_t beyond_stride = 0;
  for (std::size_t at : cuts) beyond_stride += stride.count(at) == 0 ? 1 : 0;
  EXPECT_LE(beyond_stride, 2 * 2 * kMaxCutBoundaries);
  EXPECT_GE(beyond_stride, kMaxCutBoundaries);
  EXPECT_LT(cuts.front(), markup.size() / 8) << "the kept boundaries begin near the start";
  EXPECT_GT(cuts.back(), markup.size() * 7 / 8) << "and end near the end";
  for (std::size_t at : {markup.size() - 3, markup.size() - 2, markup.size() - 1}) {
    EXPECT_TRUE(std::binary_search(cuts.begin(), cuts.end(), at)) << "inside the two-byte character: " << at;
  }
  EXPECT_EQ(cuts.back(), markup.size() - 1);
}

// A printout's fields are separated every few bytes: its line ends are a
// kind of their own, so the separators cannot crowd them out.
TEST(CutSchedule, LineEndsKeepTheirCutsBesideDenseSeparators) {
  std::string printout;
  while (printout.size() < kEveryCutUpTo * 16) printout += "T=121;P=2,1;t=3\n";
  const std::vector<std::size_t> cuts = CutPositions(printout);
  std::size_t after_line_end = 0;
  for (std::size_t at : cuts) after_line_end += printout[at - 1] == '\n' ? 1 : 0;
  EXPECT_GE(after_line_end, kMaxCutBoundaries);
}

// A binary fixture's boundaries are its frame bytes alone: a line end or a
// high byte in a value is no boundary there.
TEST(CutSchedule, ABinaryFixtureIsCutAroundItsFrameBytesOnly) {
  const std::string frames = Fixture(kEveryCutUpTo * 4, {{200, '\x02'}, {300, '\x03'}, {400, '\n'}, {500, '\xFF'}});
  std::set<std::size_t> expected = StrideFrom1(frames.size());
  expected.insert({200, 201, 300, 301, 650, 651});
  const std::vector<std::size_t> hard = {650};
  const std::vector<std::size_t> cuts = BinaryCutPositions(frames, "\x02\x03", hard);
  EXPECT_EQ(std::set<std::size_t>(cuts.begin(), cuts.end()), expected);
}

// A block's start is a hard place with the byte before it, so that the
// cuts fall before, at and after its first byte.
TEST(CutSchedule, ABlockStartIsItsFirstByteAndTheOneBefore) {
  struct Case {
    const char* fixture;
    const char* marker;
    std::vector<std::size_t> places;
  };
  for (const Case& c : {Case{"ab{Kx{K", "{K", {1, 2, 4, 5}}, Case{"{K{K", "{K", {0, 1, 2}}, Case{"abc", "{K", {}},
                        Case{"abc", "", {}}}) {
    std::vector<std::size_t> places = BlockStarts(c.fixture, c.marker);
    places.erase(std::unique(places.begin(), places.end()), places.end());
    EXPECT_EQ(places, c.places) << c.fixture;
  }
}

}  // namespace
