// CParseFilterPrinter: removes a receipt printer's control codes, given as a
// table of one-byte codes and one of two-byte sequences. Ordinary bytes are
// held back (up to four) so that an erasing code can still take them back;
// they are handed on in a burst when a code completes or four are held.
//
// A byte after the first byte of a sequence that completes none of its
// sequences is dropped as that unknown command and closes the sequence: the
// text behind an unknown command is never swallowed.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "parsers/framework/parse_filter.h"

namespace kelo::parsers {

struct PrinterCodeAction {
  // Flags: the completing byte is kept; count erases held bytes instead of
  // skipping parameter bytes; the replacement byte is appended.
  static constexpr std::uint32_t kKeepByte = 4;
  static constexpr std::uint32_t kErase = 1;
  static constexpr std::uint32_t kReplace = 8;

  std::int8_t count = 0;
  std::uint32_t flags = 0;
  char replacement = 0;
};

class CParseFilterPrinter : public kelo::parsers::CParseFilterChar {
 public:
  explicit CParseFilterPrinter(kelo::parsers::CParseFilter* inner = nullptr);

  // Enter or overwrite a code or a sequence; filled before the first byte.
  void AddCode(char code, char count, int flags, char replacement);
  void AddSequence(char first, char second, char count, int flags, char replacement);

  // The number of bytes written to the scratch area (up to four).
  unsigned char Filter(char* scratch) override;
  bool Transform(char* scratch) override { return Filter(scratch) != 0; }
  // Hands on bursts of held bytes.
  bool HandsOnOneByte() const override { return false; }

 private:
  static constexpr std::size_t kBurst = 4;
  using Table = std::map<char, PrinterCodeAction>;

  void Complete(const PrinterCodeAction& action, char byte);
  unsigned char HandOn(char* scratch);

  Table codes_;
  std::map<char, Table> sequences_;
  const Table* open_sequence_ = nullptr;
  std::optional<PrinterCodeAction> pending_;
  int skipped_ = 0;
  std::vector<char> held_;
};

}  // namespace kelo::parsers
