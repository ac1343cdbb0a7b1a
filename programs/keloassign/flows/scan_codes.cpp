/*
 * Turns raw scanner text into codes, codes into a format word and a check text, and a failed check
 * into words. Pieces from GatherScannedCodes still carry prefixes and blanks, so they have to pass
 * CleanScannedCode before ScanFormat, which decides by exact length; CheckText then joins the
 * format word and the code. The functions keep no state.
 */
#include "programs/keloassign/flows/scan_codes.h"

#include "kits/companion/codes/code128.h"
#include "platform/text/code_page.h"

namespace kelo::assign {
namespace {

constexpr std::size_t kNativeLength = 7;
constexpr std::size_t kLabelLength = 20;
constexpr char16_t kCheckSeparator = u'\u0003';

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Covers the results that DescribeCheckFailure has no common words for. A result a page does not
// name falls to that page's general text, so kExpired on the usage page reads as an error in
// verifying.
const char* DifferingText(CheckingPage page, CheckResult result) {
  constexpr const char* kNotVerified = "Error in verifying batch number";
  constexpr const char* kExpired =
      "The expiration date has exceeded. The instrument must not be used on the patient";
  switch (page) {
    case CheckingPage::kSterileGoods:
      if (result == CheckResult::kAlreadyUsed)
        return "The instrument is not sterile because it was already used on the patient. It must be reprocessed "
               "before being used again.";
      return result == CheckResult::kExpired ? kExpired : "Error in getting batch number";
    case CheckingPage::kUsageVerification:
      return result == CheckResult::kNotAssigned
                 ? "Instruments/Charge does not exist or was not assigned to a patient yet."
                 : kNotVerified;
    case CheckingPage::kDevalue:
      if (result == CheckResult::kAlreadyUsed) return "The product is already devalued";
      return result == CheckResult::kExpired ? kExpired : kNotVerified;
  }
  return kNotVerified;
}

}  // namespace

std::string CleanScannedCode(std::string_view text) {
  if (text.substr(0, 3) == "]A0" || text.substr(0, 3) == "]C0") text.remove_prefix(3);
  if (text.substr(0, 3) == "^{{") {
    // "^{{K731902}}" is cut at the first "}" to "K731902"; if another "{" stands before that, what
    // follows the last one is kept. The trimming comes after, so blanks inside the braces go too.
    std::string_view rest = text.substr(3);
    rest = rest.substr(0, rest.find('}'));
    const std::size_t open = rest.rfind('{');
    text = open == std::string_view::npos ? rest : rest.substr(open + 1);
  }
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

GatheredCodes GatherScannedCodes(std::string_view text, std::size_t bound, bool my_kelo) {
  GatheredCodes gathered;
  // The closing mark decides, so a list still being typed or sent stays in the field until it is
  // complete.
  const bool list = text.find("}^") != std::string_view::npos ||
                    (text.substr(0, 3) == "^{{" && text.find("}}") != std::string_view::npos);
  if (list) {
    const std::size_t open = text.rfind('{');
    std::string_view inside = open == std::string_view::npos ? text : text.substr(open + 1);
    inside = inside.substr(0, inside.find('}'));
    // Taken even if no piece follows, so that an empty list is cleared from the field as well.
    gathered.taken = true;
    while (!inside.empty()) {
      const std::size_t end = inside.find(';');
      const std::string_view piece = inside.substr(0, end);
      // Empty pieces are skipped and do not count towards the bound: "a;;b" gives two codes, and
      // 103 filled pieces with a bound of 100 give 100 codes and 3 dropped.
      if (!piece.empty()) {
        if (gathered.codes.size() < bound)
          gathered.codes.emplace_back(piece);
        else
          ++gathered.dropped;
      }
      if (end == std::string_view::npos) break;
      inside.remove_prefix(end + 1);
    }
  }
  if (my_kelo) {
    const bool prefixed = text.substr(0, 3) == "]A0" || text.substr(0, 3) == "]C0";
    if (!gathered.taken && prefixed && text.size() == 3 + kLabelLength) {
      gathered.codes.emplace_back(text);
      gathered.taken = true;
    }
    return gathered;
  }
  if (text.find("]A0") != std::string_view::npos || text.find("]C0") != std::string_view::npos) {
    // The cut ends at "]", so the two characters after it remain: "]C0K731902" leaves "C0K731902",
    // 9 characters with the letter at index 2.
    const std::string_view rest = text.substr(text.find(']') + 1);
    if (rest.size() == kNativeLength + 2 && IsLetter(rest[2])) {
      gathered.codes.emplace_back(rest.substr(2));
      gathered.taken = true;
    }
  }
  return gathered;
}

std::optional<std::string> ScanFormat(const std::string& code) {
  if (code.size() == kNativeLength && IsLetter(code.front())) return kFormatKelo;
  // Takes in 7-character codes without a leading letter too; a 20-character code goes on to be
  // parsed as a label.
  if (code.size() != kLabelLength) return kFormatOther;
  kelo::controller::Code128 label;
  const kelo::controller::ScanContent content = label.ParseScan(code);
  if (content == kelo::controller::ScanContent::kPair || content == kelo::controller::ScanContent::kTriple)
    return kFormatOrlan;
  return std::nullopt;
}

std::u16string CheckText(const std::string& format, const std::string& code) {
  return kelo::text::Utf8ToUtf16(format) + kCheckSeparator + kelo::text::Utf8ToUtf16(code);
}

CheckFailure DescribeCheckFailure(CheckingPage page, CheckResult result, const std::string& code) {
  switch (result) {
    case CheckResult::kNotReleased: return {"Charge number has NOT been released: ", code};
    case CheckResult::kOther: return {"Charge number does not exist: ", code};
    case CheckResult::kNotConnected: return {"No connection to the server", {}};
    // Meant for failed checks: kPassed would get an error text here too, so CheckPassed returns
    // before asking.
    default: return {DifferingText(page, result), {}};
  }
}

}  // namespace kelo::assign
