// What the label program's command line asks for. Two forms: the job form
// "<language>:<table>[:host[:service[:topic]]]" names a job table and the
// job server that holds it; the direct form carries the fields of one
// label, each ended by 0x1E, as the main program writes them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelo::label {

enum class LabelMode {
  kDirect = 0,
  kRelease = 1,
  kStockOut = 2,
  kPack = 3,
};

inline constexpr char kFieldEnd = '\x1E';
inline constexpr char kLabelJobItem[] = "OrlanLabelJob";

// The arguments after the program name joined by one blank, without
// trailing white space.
std::string CommandText(const std::vector<std::string>& arguments);

struct JobAddress {
  LabelMode mode = LabelMode::kDirect;
  std::string language;
  std::string host = "localhost";
  std::string service = "4243";
  std::string topic = "STD_LabelJob";
};

// Nullopt unless the text names a job table; of the three names the last
// in the order OrlanData, OrlanStockOutData, OrlanPackData wins.
std::optional<JobAddress> ParseJobForm(std::string_view command);

// The fields that end at a separator (text after the last one is no
// field); a text that is not UTF-8 is read as Latin-1 first.
std::vector<std::string> DirectFields(std::string_view command);

// The language code of the direct form: field 0 when there are at least two fields.
std::string DirectLanguage(const std::vector<std::string>& fields);

struct DirectLabel {
  std::vector<std::string> lines;
  std::string copy_user;
  bool extra_line = false;
  bool copy_print = false;
  std::string charge;
};

// The six lines of a direct label (five without field 7); line 1 is the
// date range of field 5 over `expiry_days`, empty for a date that is none.
DirectLabel BuildDirectLabel(const std::vector<std::string>& fields, int expiry_days);

}  // namespace kelo::label
