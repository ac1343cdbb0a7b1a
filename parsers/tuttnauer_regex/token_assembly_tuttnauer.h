// CTokenAssemblyTuttnauer: the handler of the Tuttnauer cycle report. The
// header line opens a cycle and takes the line printed before it along; the
// end-of-report line announces the end, which the next free or rule line
// brings. An error code fails the cycle and the free lines after it are
// added to it.
#pragma once

#include <string>

#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::tuttnauer {

class CTokenAssemblyTuttnauer : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblyTuttnauer(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId);
  void OnLine(const char* text, int tokenId);
  void EmitLine(const char* text);

  // Token id and text of the last line handled; -1 before the first.
  int previous_id_ = -1;
  std::string last_line_;
  // An error code line came and since then only free lines.
  bool error_open_ = false;
  // What decides the cycle's success when its report ends: an error code,
  // or a result that reads "NOK", fails it.
  bool failed_ = false;
};

}  // namespace kelo::parsers::tuttnauer
