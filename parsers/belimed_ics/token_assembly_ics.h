// CTokenAssemblyIcs: the handler of the Belimed ICS files. The file
// transport's marker line names each file; its name says what it holds:
// "K_..." a cycle summary (each row opens a cycle with its device, counter,
// start, end, result and program; the first row's named fields are kept as
// a table in the record's text), "C_..." the sample curve of that cycle (each
// row one sample of time, stage and sensors, and a message line). The first
// line of a file names its columns. Other files are read past.
#pragma once

#include <string>
#include <vector>

#include "parsers/spread_sheet/spread_sheet.h"
#include "parsers/framework/token.h"
#include "parsers/regex_module/token_assembly_regex_module.h"

namespace kelo::parsers::belimed_ics {

class CTokenAssemblyIcs : public CTokenAssemblyRegExModule {
 public:
  enum FileKind { kNone = 0, kSummary = 1, kCurve = 2, kMessages = 3, kParameters = 4 };

  explicit CTokenAssemblyIcs(kelo::parsers::CComParser* parser = nullptr);

  void OnMatch(const char* text, int tokenId, int group) override;

  // What the file of a path holds, by its name's first letter before '_'.
  static FileKind KindOfPath(const std::string& path);

 private:
  void OnMarker(const char* path);
  void OnFileLine(const char* text);
  void OnField(const std::string& text, std::size_t column);
  void OnSummaryField(const std::string& text, std::size_t column);
  void OnCurveField(const std::string& text, std::size_t column);
  void AddToRow(const kelo::parsers::CTokenValue& value);

  FileKind file_kind_ = kNone;
  std::size_t line_index_ = 0;
  std::vector<std::string> column_names_;
  // The first summary row's named fields; dropped once written.
  kelo::corelib::CManagedObjectPtr<kelo::parsers::CSpreadSheet> summary_table_;
  // The curve row being read; queued at the end of its line.
  kelo::corelib::CManagedObjectPtr<kelo::parsers::CTokenGeneric> row_;
};

}  // namespace kelo::parsers::belimed_ics
