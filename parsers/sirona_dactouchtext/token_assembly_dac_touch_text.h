// CTokenAssemblySironaDacTouchText: the handler of the DAC Universal touch
// text log. The header line starts a record; date and time lines give its
// start, every timed line its end; the cycle-end line gives end, result
// and success, and lets the cycle end 5 s after the log's last line.
#pragma once

#include <string>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::dac_touch_text {

class CTokenAssemblySironaDacTouchText : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblySironaDacTouchText(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

  // The log's code-page 850 text as Windows-1252 text.
  static std::string FromOem(const char* text);

 private:
  void OnCycleEnd(const char* text, int group);
};

}  // namespace kelo::parsers::dac_touch_text
