// What a scanned text becomes before anything is asked: the scanner's
// symbology prefix and list braces dropped, the code classified by its
// length and first letter, and the check text the controller reads; and
// the words each failed check is told in on the page that asked.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "programs/keloassign/core/controller_link.h"

namespace kelo::assign {

inline constexpr char kFormatKelo[] = "FMT_KELO";
inline constexpr char kFormatOrlan[] = "FMT_ORLAN";
inline constexpr char kFormatOther[] = "FMT_OTHER";

// Drops "]A0" or "]C0", keeps the inside of "^{{…}}", trims white space.
std::string CleanScannedCode(std::string_view text);
// The format word of a cleaned code; none for a 20-character code that is
// no label code of the system.
std::optional<std::string> ScanFormat(const std::string& code);
// The format word, U+0003 and the code.
std::u16string CheckText(const std::string& format, const std::string& code);

// Scanners that send no Enter: a list ("{a;b}^", or "^{{a}}" as the Enter
// handler cleans it) or a native charge number behind a symbology prefix
// ("]C0K731902"). A prefixed code is taken only when it starts with a
// letter: a label code typed key by key passes 7 characters on its way to
// 20 and must wait for its Enter.
inline constexpr std::size_t kScanListBound = 100;
struct GatheredCodes {
  // Raw, in the order found; each is cleaned as an Enter would clean it.
  std::vector<std::string> codes;
  // The codes were taken: the field is cleared.
  bool taken = false;
  // Codes of a list beyond the bound, left unprocessed.
  std::size_t dropped = 0;
};
// In MyKelo mode a prefixed code is taken only as the whole 23 characters
// of a prefix and a label code.
GatheredCodes GatherScannedCodes(std::string_view text, std::size_t bound = kScanListBound, bool my_kelo = false);

enum class CheckingPage { kSterileGoods, kUsageVerification, kDevalue };

// The box of a failed check: the text to translate and what follows it
// untranslated (the code, for the first two results).
struct CheckFailure {
  const char* text;
  std::string code;
};
CheckFailure DescribeCheckFailure(CheckingPage page, CheckResult result, const std::string& code);

}  // namespace kelo::assign
