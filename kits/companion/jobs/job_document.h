// The "OrlanData" job documents the controller writes: the label job the
// label program prints, and the pieces every other kind is built from. A
// document is built as UTF-8 and travels as UTF-16; its declaration names
// UTF-8 all the same, because the label and release programs read exactly
// these bytes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kelo::controller {

inline constexpr std::string_view kJobDeclaration =
    "<?xml version='1.0' encoding='UTF-8' standalone='yes'?>";

// Answers of a label request that are not documents.
inline constexpr std::string_view kNoLoad = "NO_LOAD";
inline constexpr std::string_view kNoPrintingEnabled = "NO_PRINTING_ENABLED";
inline constexpr std::string_view kJobError = "ERROR";

// The one escaping of every text and attribute value a job document holds:
// the five markup characters as entities, so that an apostrophe arrives as
// an apostrophe and a value can never end its attribute. Characters XML
// cannot carry at all (controls other than tab, line feed and carriage
// return) become blanks. Line ends stay as they stand, as every program that
// reads a job has always had them, which keeps this escaping apart from the
// text helpers' XML escapers (those write them as references).
std::string EscapeXmlText(std::string_view text);

// Appends <name>escaped text</name>.
void AppendTextElement(std::string& document, std::string_view name, std::string_view text);
// Appends `lead` exactly as given (for example " nr='" or the historic
// " name ='"), the escaped value and the closing apostrophe.
void AppendAttribute(std::string& document, std::string_view lead, std::string_view value);

// One label of a label job, texts as read from the database.
struct LabelEntry {
  std::string device_name;
  std::string device_serial;
  std::string program;
  std::string user;
  std::string released_at;  // "%Y-%m-%d %H:%M:%S"
  long long expiry_days = 0;
  long long label_count = 0;
  std::string bar_code;  // the digit text
  std::string charge;
  std::string instrument_name;
};

// The whole document: declaration, <OrlanData><LabelJob>, one Label per
// entry in the order given, and the closing tags.
std::string WriteLabelJob(const std::vector<LabelEntry>& labels);

}  // namespace kelo::controller
