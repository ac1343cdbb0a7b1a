// CTokenAssemblyCsv: a token assembly for column text. Each line is split
// into columns at the separator characters (an escape character takes the
// next character as it is; between quote characters separators are text)
// and handed to the vendor's OnColumns; a line that produced no token
// gives a nop token.
#pragma once

#include <string>
#include <vector>

#include "parsers/framework/token_assembly.h"
#include "parsers/framework/token_helper.h"

namespace kelo::parsers::nx100 {

class CTokenAssemblyCsv : public kelo::parsers::CTokenAssemblyLine, public kelo::parsers::CTokenHelper {
 public:
  explicit CTokenAssemblyCsv(int maxLineLength = kNoLimit, kelo::parsers::CComParser* parser = nullptr)
      : kelo::parsers::CTokenAssemblyLine(maxLineLength, parser) {}

  // Each text's characters form one set; an empty text means none.
  void SetSeparators(const std::string& separators, const std::string& escapes, const std::string& quotes);

  kelo::parsers::CTokenPtr PopToken() override { return kelo::parsers::CTokenHelper::PopToken(); }
  void SetLog(kelo::parsers::CParserLog* log) override {
    kelo::parsers::CTokenAssemblyLine::SetLog(log);
    SetHelperLog(log);
  }
  kelo::parsers::CTokenPtr MatchLine(const char* text, unsigned length) override;

  // The columns of one line; none for an empty line.
  std::vector<std::string> SplitColumns(const char* text, unsigned length) const;

  virtual void OnColumns(const std::vector<std::string>& columns) = 0;

 private:
  std::string separators_;
  std::string escapes_;
  std::string quotes_;
};

}  // namespace kelo::parsers::nx100
