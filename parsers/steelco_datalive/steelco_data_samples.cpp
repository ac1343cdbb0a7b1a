/*
 * Gathers sensor curves while a report is read and writes them out as tokens at its end. A track
 * element sets the current ID, the content code text after it binds that ID to a number, and each
 * sample element looks its attributes up in that binding, so tracks have to come before the
 * samples that use them. Finish then sorts the held times and joins in the stage texts.
 */
#include "parsers/steelco_datalive/steelco_data_samples.h"

#include <algorithm>
#include <vector>

#include "parsers/framework/parser_ids.h"
#include "parsers/framework/token_value.h"
#include "parsers/steelco_datalive/content_codes.h"
#include "parsers/steelco_datalive/datalive_tag_map.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::steelco_datalive {

using kelo::corelib::MakeManaged;

namespace {

// Sensor values are kept in hundredths of the unit.
constexpr double kSampleFactor = 100.0;

struct TimedSample {
  const std::string* text;
  bool readable;
  DATE time;
};

// The result points at the caller's string, here a key of samples_, so the map must not lose that
// entry while the sort list is in use. An unreadable time gets 0.0, which means nothing without
// the flag.
TimedSample TimeOf(const std::string& text) {
  const CTokenValueTime value(text.c_str(), kLocaleDeDe);
  const bool readable = value.GetValue().vt == VT_DATE;
  return {&text, readable, readable ? value.GetValue().date : 0.0};
}

// Compares the date before the text, so "9:59:58" comes ahead of "10:00:00" on the same day. The
// text decides between equal dates and among unreadable times, which keeps the order fixed.
bool Before(const TimedSample& a, const TimedSample& b) {
  if (a.readable != b.readable) return a.readable;
  if (a.readable && a.time != b.time) return a.time < b.time;
  return *a.text < *b.text;
}

}  // namespace

void CSteelcoDataSamples::OnTagOpen(int id, const Attributes& attributes) {
  switch (id) {
    case kTagTrack:
    case kTagTrack4D:
      has_tracks_ = true;
      current_track_ = GetAttribute(attributes, "ID");
      break;
    case kTagSample:
    case kTagSample4D:
      AddSample(GetAttribute(attributes, "TS"), attributes);
      break;
    default:
      break;
  }
}

void CSteelcoDataSamples::OnText(int id, const std::string& text) {
  if (id != kTagContentCode && id != kTagContentCode4D) return;
  has_tracks_ = true;
  // The first code of a track counts; a second one in it is ignored.
  if (current_track_.empty()) return;
  const int code = LeadingInteger(text);
  // Kept apart from the samples: a sensor whose track was named counts as used in Finish even if
  // no sample carries a value for it.
  codes_met_.insert(code);
  track_codes_[current_track_] = code;
  current_track_.clear();
}

void CSteelcoDataSamples::AddSample(const std::string& time, const Attributes& attributes) {
  if (time.empty() || !has_tracks_) return;
  auto entry = samples_.find(time);
  if (entry == samples_.end()) {
    // Tested for new times only, so a sample repeating a kept time still merges once the limit is
    // reached.
    if (samples_.size() >= kMaxSamples) {
      if (dropped_++ == 0 && log_ != nullptr) {
        log_->Report("Steelco DataLive: more than " + std::to_string(kMaxSamples) +
                     " sample times in one report; the later ones are dropped");
      }
      return;
    }
    // The entry is made before the attributes are looked at; a sample without a known code still
    // yields a token with its time.
    entry = samples_.emplace(time, std::map<int, std::string>()).first;
  }
  // Only the known codes are kept: a sample holds at most one value of each.
  for (const auto& [name, value] : attributes) {
    auto track = track_codes_.find(name);
    if (track != track_codes_.end() && FindContentCode(track->second) != nullptr) entry->second[track->second] = value;
  }
}

CTokenPtr CSteelcoDataSamples::MakeSample(const std::string& time, const std::map<int, std::string>& values,
                                          const StageMap* stages) const {
  auto token = MakeManaged<CTokenGeneric>();
  token->AddValue(CTokenValueTime(time.c_str(), kLocaleDeDe));
  if (stages != nullptr) {
    // Matched by text, not by date: "9:59:58" would not find a stage stored under "09:59:58".
    auto stage = stages->find(time);
    if (stage != stages->end()) token->AddValue(CTokenValueStageExt(stage->second.c_str(), CP_THREAD_ACP));
  }
  for (const auto& [code, value] : values) {
    const ContentCode* row = FindContentCode(code);
    // With the factor of 100, a text of "12,5" is recorded as 1250.
    if (row != nullptr) token->AddValue(CTokenValueSensorString(row->identifier, value.c_str(), kSampleFactor, 0.0));
  }
  return CTokenPtr(token.Get());
}

void CSteelcoDataSamples::Finish(const StageMap* stages) {
  Tokens().Release();
  // Without tracks no DeleteSensor value goes out either, so the sensors stay as they are.
  if (!has_tracks_) return;
  const std::string unused = UnusedSensors(codes_met_);
  if (!unused.empty()) Tokens().ReleaseValue(CTokenValueDeleteSensor(unused.c_str()));
  std::vector<TimedSample> order;
  order.reserve(samples_.size());
  for (const auto& entry : samples_) order.push_back(TimeOf(entry.first));
  std::stable_sort(order.begin(), order.end(), Before);
  std::size_t unreadable = 0;
  for (const TimedSample& sample : order) {
    if (!sample.readable) ++unreadable;
    Tokens().ReleaseToken(MakeSample(*sample.text, samples_.at(*sample.text), stages));
  }
  if (unreadable != 0 && log_ != nullptr) {
    log_->Report("Steelco DataLive: " + std::to_string(unreadable) + " sample times cannot be read as dates");
  }
}

}  // namespace kelo::parsers::steelco_datalive
