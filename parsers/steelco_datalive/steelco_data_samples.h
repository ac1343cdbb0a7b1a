// CSteelcoDataSamples: the curves of a report, from both sample sections.
// Tracks name the content code of each attribute an S element may carry;
// every S element is a sample at its "TS" time, and two with the same TS
// text merge (a later value of a code wins). The samples are held until
// the report closes, since the stage changes come from the events, which
// may follow them.
//
// At most kMaxSamples distinct sample times are kept per report; later new
// times are dropped with one log line. Samples are written in the order of
// their times as read (German date and time); those whose time cannot be
// read follow, in the order of their texts.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>

#include "parsers/framework/parser_limits.h"
#include "parsers/steelco_datalive/steelco_data.h"

namespace kelo::parsers::steelco_datalive {

class CSteelcoDataSamples final : public CSteelcoData {
 public:
  static constexpr std::size_t kMaxSamples = 20000;

  // The stage text of an event time, by the exact text.
  using StageMap = std::map<std::string, std::string>;

  // The log may be null (not owned).
  CSteelcoDataSamples(CReportTokens& tokens, CParserLog* log) : CSteelcoData(tokens), log_(log) {}

  void OnTagOpen(int id, const Attributes& attributes) override;
  void OnText(int id, const std::string& text) override;

  // The report closed: the held tokens are released, then, when there were
  // tracks, a DeleteSensor value for the known sensors no track named and
  // one token per sample. `stages` may be null.
  void Finish(const StageMap* stages);

 private:
  void AddSample(const std::string& time, const Attributes& attributes);
  CTokenPtr MakeSample(const std::string& time, const std::map<int, std::string>& values, const StageMap* stages) const;

  CParserLog* log_;
  bool has_tracks_ = false;
  std::string current_track_;
  std::map<std::string, int> track_codes_;
  std::set<int> codes_met_;
  // By TS text: the value text of each content code.
  std::map<std::string, std::map<int, std::string>> samples_;
  std::size_t dropped_ = 0;
};

}  // namespace kelo::parsers::steelco_datalive
