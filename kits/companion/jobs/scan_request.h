// The request text of a scanned or typed charge or instrument: a format
// tag, U+0003 and the scanned text. The tag decides which rows the text is
// looked up in and how much of it counts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kelo::controller {

enum class ScanFormat {
  kNone,   // no separator: the request carries no tag
  kKelo,   // a charge number of the main program
  kOrlan,  // a bar-code content of the assignment system
  kOther,  // an instrument's own scan code, or an unknown tag
};

struct ScanRequest {
  ScanFormat format = ScanFormat::kNone;
  // Everything before the first separator (empty without one).
  std::u16string tag;
  // The scanned text cut to what its format uses: 7 characters of a charge
  // number, 20 of a bar-code content, all of any other.
  std::u16string text;
};

inline constexpr char16_t kTagSeparator = u'\x03';
inline constexpr std::size_t kChargeNumberLength = 7;
inline constexpr std::size_t kBarCodeLength = 20;

// Never fails: a text without separator is format kNone with the whole
// text as its scan.
ScanRequest SplitScanRequest(std::u16string_view request);

}  // namespace kelo::controller
