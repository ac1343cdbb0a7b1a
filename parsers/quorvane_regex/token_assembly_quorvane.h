// CTokenAssemblyQuorvane: the handler of the maker's line format. Captures
// of a line are kept by group number until its code (group 1) arrives; the
// code then decides. Samples of D lines gather in one token under
// construction, which every D01 line queues as a sample with the newest
// value of each sensor.
#pragma once

#include <map>
#include <string>

#include "parsers/framework/token.h"
#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::quorvane {

class CTokenAssemblyQuorvane : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblyQuorvane(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnIdentity(int code);
  void OnStatus(int code);
  void OnSample(int code);
  void OnProgram(int code);

  // The capture of the group, empty when the line had none.
  const std::string& Capture(int group) const;
  // Group 2, a blank when it is not empty, and group 3.
  std::string TimeAndText() const;
  void EmitEnd(bool succeeded);

  std::map<int, std::string> captures_;
  // The newest sample of every sensor since the cycle began; null while no
  // D line came.
  kelo::corelib::CManagedObjectPtr<kelo::parsers::CTokenGeneric> samples_;
  bool first_sample_ = true;
  // The time of day the cycle started at (midnight until an M06 line).
  DATE start_time_ = 0.0;
};

}  // namespace kelo::parsers::quorvane
