// CProcessProtocolReport: the protocol document of a Zared KS cycle as the
// record's protocol lines: three header lines before the first event, the
// lines of each event by its type's template, and the result and end lines
// when the record ends. Pages that repeat events give each event once.
//
// A duration between two events is a span of the day that wraps at
// midnight (23:59:00 to 00:01:00 is 120 s). Placeholders whose value the
// event does not carry show CXmlValuesMap::kMissing.
#pragma once

#include <cstdint>
#include <string>

#include "parsers/zared_xml_ks/ks_process.h"

namespace kelo::parsers::zared_ks {

class CProcessProtocolReport final : public CProcessBase {
 public:
  using CProcessBase::CProcessBase;

  void Finish() override;
  void Reset() override;
  void OnElementStart(const std::string& path, const Attributes& attributes) override;
  void OnElementEnd(const std::string& path) override;
  void OnElementText(const std::string& path, const std::string& text) override;
  bool IsFinished() const override;

 private:
  void Begin();
  void FormatEvent();
  std::string Template();
  // The template of one spray arm's line; empty when the event has none.
  std::string SprayArm(int arm);
  // "<seconds> s" from the time kept under the key to the event's time;
  // empty when either is missing.
  std::string DurationSince(const std::string& key) const;

  std::int64_t event_index_ = -1;
  std::int64_t event_type_ = -1;
  std::int64_t last_emitted_ = -1;
  std::int64_t event_count_ = -1;
  CXmlValuesMap event_;
  CXmlValuesMap times_;
};

// Seconds from one time of day ("HH:MM:SS", the colons optional) to a later
// one, across midnight when the later reads earlier; false when either is
// no time of day.
bool SecondsBetween(const std::string& earlier, const std::string& later, std::int64_t& seconds);

}  // namespace kelo::parsers::zared_ks
