// CTokenAssemblyPacs: the handler of the Getinge Pacs printout. Page 1
// opens a cycle whose result is unknown until a finished, OK or fault line
// (the first fault wins); the signature line ends it, succeeded unless a
// stop, fault or process-error line came. Each sample line is one sample,
// its columns under the sensors that the last column header's analog inputs
// stand for. With a device variant other than 0, of a run of sample lines
// only the first and the last are kept as text.
#pragma once

#include <map>
#include <string>

#include "parsers/framework/token.h"
#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::getinge {

class CTokenAssemblyPacs : public CTokenAssemblyRegExModule {
 public:
  explicit CTokenAssemblyPacs(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

 private:
  void OnValue(const char* text, int tokenId, int group);
  void OnLine(const char* text, int tokenId);
  void OnColumnHeader(const char* text, int group);
  void OnSampleValue(const char* text, int group);
  void OnSampleTime(const char* text);
  void OnFault(const char* text, int tokenId);
  // Keeps the line as text (or holds it, in a run of sample lines) and
  // remembers its id.
  void StoreLine(const char* text, int tokenId);
  void AddLine(const char* text, int tokenId);
  void EmitLine(const char* text);

  // Column (1 to 15) to analog input, from the last column header: only
  // the columns it names.
  std::map<int, long> columns_;
  kelo::corelib::CManagedObjectPtr<kelo::parsers::CTokenGeneric> sample_;
  std::string fault_text_;
  int previous_id_ = -1;
  bool stopped_ = false;
  std::string held_line_;
};

}  // namespace kelo::parsers::getinge
