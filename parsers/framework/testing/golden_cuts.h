// For golden tests whose fixture is cut in two at each cut position: the
// first cut that does not give the golden record, and the text lines of a
// record dump to look for values in.
#pragma once

#include <cstddef>
#include <string>

#include "parsers/framework/testing/cut_schedule.h"
#include "parsers/framework/testing/test_host.h"

namespace kelo::parsers::testing {

// Replays the fixture split in two at each of its cut positions; empty when
// every replay gave the one record `golden`, else what the first that did
// not gave.
inline std::string SplitDifference(const ParserFactory& factory, const std::string& fixture, const std::string& golden,
                                   const RecordPreparer& prepare) {
  for (std::size_t split : CutPositions(fixture)) {
    const ReplayResult cut = Replay(factory, fixture, ReplayMode::kSplitAt, split, 10, 0, prepare);
    if (cut.records.size() != 1 || cut.records[0] != golden) {
      return "split at " + std::to_string(split) + " gives " + std::to_string(cut.records.size()) +
             " records, other than the golden one";
    }
  }
  return {};
}

// The text lines of a record dump ("StreamData") in the ANSI page, each run
// of spaces (the padding of tables) made one; empty without them.
inline std::string RecordTextLines(const std::string& dump) {
  std::size_t at = dump.find("stream \"StreamData\" ");
  if (at == std::string::npos) return {};
  at = dump.find(": ", at) + 2;
  const std::size_t end = dump.find('\n', at);
  std::string text;
  bool high = false;
  for (std::size_t i = at; i < end; ++i) {
    char c = dump[i];
    if (c == '\\' && i + 3 < end && dump[i + 1] == 'x') {
      c = static_cast<char>(std::stoi(dump.substr(i + 2, 2), nullptr, 16));
      i += 3;
    }
    if (!high && !(c == ' ' && !text.empty() && text.back() == ' ')) text += c;
    high = !high;
  }
  return text;
}

}  // namespace kelo::parsers::testing
