// CTokenAssemblyCsv: the token assembly of devices that write one row of
// separated values per line. Each line (cut as CTokenAssemblyLine cuts
// them) is split into fields and handed to the vendor's OnFields, which
// adds typed values to Data(); what it added becomes the line's one token.
// A line that yields no value - an empty line, a line that cannot be split,
// a line the vendor ignores - gives one Nop token, so that the state engine
// sees the device's activity all the same.
//
// Splitting, with three character sets (any character of a set acts
// alone; an empty set switches its function off; defaults: separator ",",
// quote "\"", escape "\\"):
// - a separator outside quotes ends a field and is dropped; a line that
//   ends with one has an empty last field, so "a;;b;" has four fields;
// - a quote switches quoted text on or off and is dropped;
// - an escape followed by "n" gives a line feed, followed by an escape,
//   quote or separator character gives that character; before any other
//   character, or at the end of the line, it makes the line unreadable:
//   the vendor is not called and the line gives its Nop (reported once);
// - every other byte is kept as it is, blanks included;
// - an empty line has no field at all and never reaches the vendor.
//
// A line has no length bound of its own: the parse data bounds what it
// buffers (parser_limits.h) and reports the cut. Not thread-safe; the
// assembly runs on the thread that calls PutData.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "parsers/data_tokens/token_assembly_data.h"
#include "parsers/framework/token_assembly.h"

namespace kelo::parsers {

class CTokenAssemblyCsv : public kelo::parsers::CTokenAssemblyLine {
 public:
  using Fields = std::vector<std::string>;

  explicit CTokenAssemblyCsv(kelo::parsers::CComParser* parser = nullptr, int max_line_length = kNoLimit)
      : kelo::parsers::CTokenAssemblyLine(max_line_length, parser) {}

  // Replaces the three sets; a null pointer counts as an empty set.
  void SetSeparators(const char* separators, const char* quotes, const char* escapes);

  // The fields of one line; false (and no fields) for a bad escape.
  bool SplitFields(std::string_view line, Fields* fields) const;

  kelo::parsers::CTokenPtr MatchLine(const char* text, unsigned length) final;
  kelo::parsers::CTokenPtr PopToken() override { return data_.PopToken(); }
  void SetLog(kelo::parsers::CParserLog* log) override {
    kelo::parsers::CTokenAssemblyLine::SetLog(log);
    data_.SetLog(log);
  }

  CTokenAssemblyData& Data() { return data_; }

 protected:
  // The vendor's reading of one line's fields (at least one): values into
  // Data() with AddValue; the assembly commits them as the line's token.
  virtual void OnFields(const Fields& fields) { (void)fields; }

 private:
  // What an escape followed by the byte stands for; false when nothing.
  bool Unescape(char next, char* out) const;

  std::string separators_ = ",";
  std::string quotes_ = "\"";
  std::string escapes_ = "\\";
  CTokenAssemblyData data_;
};

}  // namespace kelo::parsers
