/*
 * Turns the program's arguments into either a job address or the contents of one direct label.
 * CommandText first joins them into one text. ParseJobForm accepts that text if it names a job
 * table; otherwise DirectFields can split it, and DirectLanguage and BuildDirectLabel then pick
 * from the fields by position. Missing parts become defaults in the address and empty texts in the
 * label.
 */
#include "kits/companion/label/start_arguments.h"

#include <algorithm>
#include <cctype>

#include "kits/companion/label/date_range.h"
#include "platform/text/code_page.h"

namespace kelo::label {
namespace {

// The starters' fallback form is read from at most this many bytes.
constexpr std::size_t kMaxLatin1Bytes = 1023;

// The four-iterator comparison also checks the length, so "None" matches and "nonesuch" does not.
bool IsNone(std::string_view token) {
  constexpr std::string_view kNone = "none";
  return token.empty() || std::equal(token.begin(), token.end(), kNone.begin(), kNone.end(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

// Cut at ':', empty pieces dropped except the last, which always stays.
std::vector<std::string> AddressTokens(std::string_view text) {
  std::vector<std::string> tokens;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(':', start);
    const std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
    if (end == std::string_view::npos) {
      tokens.emplace_back(piece);
      return tokens;
    }
    if (!piece.empty()) tokens.emplace_back(piece);
    start = end + 1;
  }
}

// An absent, empty or "none" token leaves the default in value.
void TakeToken(const std::vector<std::string>& tokens, std::size_t index, std::string& value) {
  if (index < tokens.size() && !IsNone(tokens[index])) value = tokens[index];
}

// An empty text is settled first because the conversion returns 0 both for it and for invalid
// bytes. Without an output buffer the call only counts and checks.
bool IsUtf8(std::string_view text) {
  return text.empty() || ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                                   static_cast<int>(text.size()), nullptr, 0) > 0;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string utf8;
  for (const char c : bytes) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x80) {
      utf8.push_back(c);
    } else {
      // Latin-1 codes equal the first 256 Unicode code points, so two bytes suffice: 0xE4 becomes
      // 0xC3 0xA4.
      utf8.push_back(static_cast<char>(0xC0 | (code >> 6)));
      utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return utf8;
}

// Returns a reference, so the empty text must be static to outlive the call.
const std::string& Field(const std::vector<std::string>& fields, std::size_t index) {
  static const std::string kNoField;
  return index < fields.size() ? fields[index] : kNoField;
}

}  // namespace

// The field end 0x1E is not white space in the C locale, so trimming does not cut off the end of
// the last direct field.
std::string CommandText(const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i != 0) text += ' ';
    text += arguments[i];
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  return text;
}

std::optional<JobAddress> ParseJobForm(std::string_view command) {
  JobAddress address;
  const std::pair<const char*, LabelMode> kTables[] = {
      {"OrlanData", LabelMode::kRelease}, {"OrlanStockOutData", LabelMode::kStockOut}, {"OrlanPackData", LabelMode::kPack}};
  // The loop runs on after a match, which lets the last table win. The name may stand anywhere in
  // the text.
  for (const auto& [table, mode] : kTables) {
    if (command.find(table) != std::string_view::npos) address.mode = mode;
  }
  if (address.mode == LabelMode::kDirect) return std::nullopt;
  const std::size_t colon = command.find(':');
  address.language = std::string(command.substr(0, colon));
  if (colon == std::string_view::npos) return address;
  const std::vector<std::string> tokens = AddressTokens(command.substr(colon + 1));
  // Token 0 is the table, so the host starts at 1. In "de:OrlanData:none:4300" the host stays
  // "localhost" and the service becomes 4300. Empty middle pieces are dropped and would shift the
  // later ones forward, so "none" is what holds a place.
  TakeToken(tokens, 1, address.host);
  TakeToken(tokens, 2, address.service);
  TakeToken(tokens, 3, address.topic);
  return address;
}

std::vector<std::string> DirectFields(std::string_view command) {
  // The cut applies to the Latin-1 bytes before they grow in conversion. A field that the cut
  // leaves without its separator is dropped.
  const std::string text = IsUtf8(command) ? std::string(command)
                                           : Latin1ToUtf8(command.substr(0, std::min(command.size(), kMaxLatin1Bytes)));
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t end = text.find(kFieldEnd); end != std::string::npos; end = text.find(kFieldEnd, start)) {
    // Empty fields are kept, unlike in AddressTokens, because BuildDirectLabel finds each field by
    // its index.
    fields.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return fields;
}

std::string DirectLanguage(const std::vector<std::string>& fields) { return fields.size() >= 2 ? fields[0] : ""; }

DirectLabel BuildDirectLabel(const std::vector<std::string>& fields, int expiry_days) {
  DirectLabel label;
  const std::string device = fields.size() >= 3 ? Field(fields, 1) + ", " + Field(fields, 2) : "";
  label.lines = {device, FormatDateRange(Field(fields, 5), DateForm::kShort, expiry_days), Field(fields, 4),
                 Field(fields, 6), ""};
  // The count decides, not the content: an empty field 7 still adds the sixth line.
  label.extra_line = fields.size() > 7;
  if (label.extra_line) label.lines.push_back(fields[7]);
  label.copy_print = Field(fields, 8) == "1";
  label.copy_user = Field(fields, 6);
  label.charge = Field(fields, 4);
  return label;
}

}  // namespace kelo::label
