// CTokenAssemblyEurondaOvo: the lines of Euronda Ovo cycle files as the file
// transport delivers them, each file behind a line "KeloFile:" + its path,
// turned into one cycle per file:
// - the file line ends the running cycle and, when the file's name (after
//   the last "/" or "\") holds a cycle number before its "_", starts the
//   next with the program number after the "_";
// - a line with ";" is a data row: seven sensor samples, the phase and an
//   information field;
// - a line of at least 91 bytes is the header: device id, start and end,
//   result, alarm and operator by column; after it the cycle ends when no
//   line has come for a second;
// - any other line is kept as a "Release" line.
//
// What it decides:
// - Only a line that begins with "KeloFile:" is a file line, as the
//   transport writes it: the word inside a device's line starts nothing.
// - A header whose start is missing or is no date keeps the start of the
//   file line, or takes its own end when that is a date, and says in the
//   record that the start is not the device's; so does a file that the
//   next file line ends before any header came.
//
// The phase table follows the device's information property 15 (see
// ovo_codes.h), read at the first phase of a cycle: the framework resets the
// assembly when a cycle ends, so a changed property counts from the next
// cycle on. Not thread-safe; it runs on the thread that calls PutData.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/corelib/system/managed_object.h"
#include "parsers/telegram_data/token_assembly_line_ext.h"
#include "parsers/telegram_data/tokenizer_csv.h"

namespace kelo::parsers::ovo {

class CTokenAssemblyEurondaOvo final : public CTokenAssemblyLineExt {
 public:
  // A header line is at least this long.
  static constexpr unsigned kShortestHeader = 91;
  // After a header, a cycle ends when no line has come for this long.
  static constexpr ULONG kQuietAfterHeaderMs = 1000;

  // `parser` (may be null: table A) is the parser object that owns the
  // assembly; it gives the device's table selector.
  explicit CTokenAssemblyEurondaOvo(CComParser* parser = nullptr);

  bool OnLine(const char* text, unsigned length) override;
  // Forgets the table selector, which the next phase reads again.
  void Reset() override { selector_.reset(); }

 private:
  bool OnFileLine(std::string_view line);
  bool OnDataRow(std::string_view line);
  bool OnHeaderLine(std::string_view line);
  void OnOtherLine(std::string_view line);
  void AddStart(std::string_view start_cell, std::string_view end_cell, unsigned cells);
  void EmitInformation(unsigned label, const std::string& value);
  long Selector();

  kelo::corelib::CManagedObjectPtr<CTokenizerCsvSeparator> cells_;
  kelo::corelib::CManagedObjectPtr<CTokenizerCsvPosition> columns_;
  std::optional<long> selector_;
  // A cycle has started and its header has not come yet. A reset (at the
  // end of a cycle) leaves it: the file line that ends one cycle starts the
  // next.
  bool awaiting_header_ = false;
  // Computed from the module's labels when first needed.
  std::optional<std::size_t> label_width_;
};

}  // namespace kelo::parsers::ovo
