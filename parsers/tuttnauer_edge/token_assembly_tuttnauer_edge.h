// CTokenAssemblyTuttnauerEdge: the lines of an Edge cycle printout (English
// or German labels) matched against one expression table; each handler
// turns its line into token values of the cycle.
#pragma once

#include <map>
#include <string>

#include "parsers/framework/token_assembly_regex.h"

namespace kelo::parsers::edge {

class CTokenAssemblyTuttnauerEdge : public kelo::parsers::CTokenAssemblyRegEx {
 public:
  enum LineId {
    kOther = 0,
    kCycleNumber = 1,
    kSeparator = 2,
    kDate = 3,
    kTime = 4,
    kSerialNumber = 5,
    kCycleCount = 6,
    kColumns = 7,
    kDataRow = 8,
    kStatus = 9,
    kCycleError = 10,
    kOperator = 11,
  };

  explicit CTokenAssemblyTuttnauerEdge(kelo::parsers::CComParser* parser);

  void OnMatch(const char* text, int id, int group) override;

 private:
  // Each answers whether it consumed the line (no text value of it).
  bool OnCycleNumber(const char* text, int group);
  bool OnSeparator(const char* text, int group);
  bool OnDate(const char* text, int group);
  bool OnTime(const char* text, int group);
  bool OnSerialNumber(const char* text, int group);
  bool OnCycleCount(const char* text, int group);
  bool OnColumns(const char* text, int group);
  bool OnDataRow(const char* text, int group);
  bool OnStatus(const char* text, int group);
  bool OnOtherLine(const char* text, int group);

  void EmitLine(const char* text);
  void ResetColumns();

  int last_id_ = -1;
  std::string last_line_;
  std::string error_text_;
  std::string cycle_number_;
  std::map<int, std::string> columns_;
};

}  // namespace kelo::parsers::edge
