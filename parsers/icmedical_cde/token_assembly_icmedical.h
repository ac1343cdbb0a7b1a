// CTokenAssemblyIcMedicalCde: the handler of the IC Medical CDE answers. The
// echo of a request sets the answer's mode; a new cycle number in the
// actual values opens a cycle, each complete set of five actual values is
// one sample, and the log's distinct lines are the cycle's text, written
// when the next actual-values request finds them; then the cycle ends.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "parsers/icmedical_cde/distinct_lines.h"
#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::icmedical {

class CTokenAssemblyIcMedicalCde : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblyIcMedicalCde(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  enum Mode { kNoAnswer = 0, kActualValues = 1, kLog = 2 };

  void OnDateLine(const char* text, int group);
  void OnCycleNumber(const char* text);
  void OnResult(const char* text);
  void OnError();
  void OnActualValuesRequest();

  void AddLogLine(const std::string& line, bool dated);
  void AddSample(const char* identifier, const char* text, double factor);
  // Queues the sample when it holds all five values; drops it in any case.
  void FlushSample();
  // The log as text lines: the undated lines, a line feed when dated ones
  // follow them, the dated lines; then both lists are gone.
  void FlushLog();

  Mode mode_ = kNoAnswer;
  bool cycle_open_ = false;
  // The last cycle number seen; none before the first.
  std::optional<ULONG> last_counter_;
  CComVariant date_;
  CComVariant time_;
  kelo::corelib::CManagedObjectPtr<kelo::parsers::CTokenGeneric> sample_;
  std::unique_ptr<CDistinctLines> log_dated_;
  std::unique_ptr<CDistinctLines> log_other_;
};

}  // namespace kelo::parsers::icmedical
