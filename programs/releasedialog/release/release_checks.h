// What the release decides before and after the main program granted it:
// which instruments hold the release back, whether labels follow and in
// which form, and the label program's argument vectors.
#pragma once

#include <string>
#include <vector>

#include "programs/releasedialog/release/release_documents.h"

namespace kelo::release {

inline constexpr char kLabelProgram[] = "kelolabel";
inline constexpr char kLabelJobTable[] = "OrlanData";
inline constexpr char kLabelJobHost[] = "localhost";
inline constexpr char kFieldMark = '\x1E';

// The items whose processing count reached a maximum they have, each as
// its name, ", Ser. Nr.: " and its serial, in tree order. While any is in
// the load nothing is released: such an instrument must not be used.
std::vector<std::string> ExhaustedInstruments(const std::vector<ReleaseItem>& items);

enum class LabelDecision {
  kNone,
  // The load's label job served to a label program that is waited for.
  kLabelJob,
  // One process label on the label program's command line, not waited for.
  kProcessLabel,
};
// Only a passed and released process gets labels, and only where the load
// lists are shown: with items when the device prints labels, without items
// as one process label.
LabelDecision DecideLabels(bool load_lists, std::size_t item_count, long label_flag, int evaluation,
                           int product_release);

// The label program in `folder`.
std::string LabelProgramPath(const std::string& folder);
// "<language>:OrlanData:localhost:<service>", one argument.
std::vector<std::string> LabelJobArguments(const std::string& language, const std::string& service);
// One argument of ten fields, each ended by 0x1E: the language, the device,
// its manufacturer number, its cycle, the batch, the release day as
// "%y%m%d0000", the user, the program, "0" and an empty one.
std::vector<std::string> ProcessLabelArguments(const std::string& language, const ReleaseData& data,
                                               const std::string& release_day);

}  // namespace kelo::release
