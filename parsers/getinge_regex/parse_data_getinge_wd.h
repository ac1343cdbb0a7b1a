// The two roads of the washer-disinfector printout to its handler:
// CParseDataGetingeWd, the character parse data (lines of up to 29
// characters whole, longer ones cut after 24; NUL and form feed dropped),
// and CTokenAssemblyWd, the line assembly behind the printer filters of the
// printer subtype, which hands each line on with its line feed so that the
// same table matches it.
#pragma once

#include "parsers/char_data/parse_data_regex.h"
#include "parsers/framework/token_assembly_regex.h"
#include "parsers/getinge_regex/wd_handler.h"

namespace kelo::parsers::getinge {

class CParseDataGetingeWd : public CParseDataRegEx {
 public:
  CParseDataGetingeWd(LONG max_unit, LONG allowance);

 protected:
  bool AcceptChar(BYTE byte) override;
  void OnMatch(const char* text, int token_id, int group) override { handler_.OnMatch(text, token_id, group); }

 private:
  CWdHandler handler_;
};

class CTokenAssemblyWd : public kelo::parsers::CTokenAssemblyRegEx {
 public:
  explicit CTokenAssemblyWd(kelo::parsers::CComParser* parser = nullptr);

  kelo::parsers::CTokenPtr MatchLine(const char* text, unsigned length) override;
  void OnMatch(const char* text, int token_id, int group) override { handler_.OnMatch(text, token_id, group); }

 private:
  CWdHandler handler_;
  std::string line_;
};

}  // namespace kelo::parsers::getinge
