/*
 * Checks the order, the flags and the bound of the token queue. Values go in through AddValue and
 * EmitValue, tokens come out through PopToken, and each is compared as one line of text: values as
 * kind=value first, then samples as name:sample. A token built with AddValue reaches the queue
 * only by a commit, so the tests commit before they expect to see it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "parsers/data_tokens/tests/token_description.h"
#include "parsers/data_tokens/token_assembly_data.h"
#include "parsers/framework/parser_limits.h"

using kelo::parsers::CTokenAssemblyData;
using kelo::parsers::CTokenPtr;
using kelo::parsers::CTokenValue;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueRunning;
using kelo::parsers::CTokenValueSensor;
using kelo::parsers::CTokenValueText;
using kelo::parsers::kDataCommit;
using kelo::parsers::kDataSkipEmpty;
using kelo::parsers::tvkText;

namespace {

using kelo::parsers::testing::Describe;

// Empties the queue, so a later check in the same test sees only what was queued since; the loop
// ends on the null pointer of an empty queue. A token still under construction stays behind.
std::vector<std::string> Drain(CTokenAssemblyData& data) {
  std::vector<std::string> tokens;
  while (CTokenPtr token = data.PopToken()) tokens.push_back(Describe(token));
  return tokens;
}

// A kind without content; kept in a token it is described as "12=empty".
CTokenValue Empty(int kind) { return CTokenValue(kind); }

TEST(TokenAssemblyDataTest, EmittedValuesComeBeforeTheTokenBeingBuilt) {
  CTokenAssemblyData data;
  data.AddValue(CTokenValueCycleCounter(7), 0);
  data.EmitValue(CTokenValueText("first"), 0);
  data.EmitValue(CTokenValueText("second"), 0);
  // Joins the token begun with the 7: the two emits in between did not close it, so both values
  // leave in one token.
  data.AddValue(CTokenValueSensor("Sensor01", 1213), 0);
  data.CommitToken();
  EXPECT_EQ(Drain(data), (std::vector<std::string>{"12=first", "12=second", "2=7 Sensor01:1213"}));
}

TEST(TokenAssemblyDataTest, FlagsOnAddingAndEmitting) {
  struct Case {
    const char* what;
    bool building;  // a token is under construction before the call
    bool emit;
    CTokenValue value;
    unsigned flags;
    std::vector<std::string> tokens;  // after the call and a commit
    std::size_t queued;               // right after the call
  } cases[] = {
      {"commit with nothing built", false, false, Empty(tvkText), kDataCommit | kDataSkipEmpty, {}, 0},
      {"skipped empty still commits", true, false, Empty(tvkText), kDataCommit | kDataSkipEmpty, {"1=dev"}, 1},
      {"skipped empty text", true, false, CTokenValueText(""), kDataSkipEmpty, {"1=dev"}, 0},
      {"empty kept without the flag", true, false, Empty(tvkText), 0, {"1=dev 12=empty"}, 0},
      {"added and committed", false, false, CTokenValueText("x"), kDataCommit, {"12=x"}, 1},
      {"a blank text is not empty", true, false, CTokenValueText(" "), kDataSkipEmpty, {"1=dev 12= "}, 0},
      {"emitted empty skipped", true, true, Empty(tvkText), kDataSkipEmpty, {"1=dev"}, 0},
      {"emit never commits", true, true, CTokenValueText("x"), kDataCommit, {"12=x", "1=dev"}, 1},
      {"a value without kind or name", false, false, CTokenValue(""), 0, {""}, 0},
  };
  for (const Case& c : cases) {
    CTokenAssemblyData data;
    if (c.building) data.AddValue(CTokenValueDeviceId("dev"), 0);
    if (c.emit) {
      data.EmitValue(c.value, c.flags);
    } else {
      data.AddValue(c.value, c.flags);
    }
    // Must be read before the commit below, which queues a pending token itself: only here does a
    // commit made by the flag (1) differ from none (0).
    EXPECT_EQ(data.GetQueuedCount(), c.queued) << c.what;
    // After a commit by the flag this one must add nothing: "added and committed" still yields a
    // single "12=x".
    data.CommitToken();
    EXPECT_EQ(Drain(data), c.tokens) << c.what;
  }
}

TEST(TokenAssemblyDataTest, ANopOnlyWhenNothingIsQueued) {
  CTokenAssemblyData data;
  data.EmitNopIfEmpty();
  EXPECT_EQ(Drain(data), (std::vector<std::string>{"25=0"}));
  // True is VARIANT_TRUE, which is -1, and turns into the text "-1"; hence "0=-1" here and "0=0"
  // for false.
  data.EmitValue(CTokenValueRunning(true), 0);
  data.EmitNopIfEmpty();
  EXPECT_EQ(Drain(data), (std::vector<std::string>{"0=-1"}));
  // A token still being built is not in the queue: the message yields a Nop
  // and the token leaves with the message that commits it.
  data.AddValue(CTokenValueRunning(false), 0);
  data.EmitNopIfEmpty();
  EXPECT_EQ(Drain(data), (std::vector<std::string>{"25=0"}));
  data.CommitToken();
  EXPECT_EQ(Drain(data), (std::vector<std::string>{"0=0"}));
}

TEST(TokenAssemblyDataTest, TheQueueIsBoundedAndTheLimitReportedOnce) {
  CTokenAssemblyData data;
  kelo::parsers::CParserLog log;
  std::vector<std::string> reports;
  log.SetSink([&](const std::string& text) { reports.push_back(text); });
  data.SetLog(&log);
  // Ten more than fit: all ten are dropped, yet only one report may come.
  for (std::size_t i = 0; i < kelo::parsers::kMaxQueuedTokens + 10; ++i) data.EmitValue(CTokenValueText("x"), 0);
  EXPECT_EQ(data.GetQueuedCount(), kelo::parsers::kMaxQueuedTokens);
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
