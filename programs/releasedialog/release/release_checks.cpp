/*
 * Plain functions without state that answer the release's questions from the values passed in and
 * build the label program's arguments.
 */
#include "programs/releasedialog/release/release_checks.h"

#include <filesystem>

namespace kelo::release {

std::vector<std::string> ExhaustedInstruments(const std::vector<ReleaseItem>& items) {
  std::vector<std::string> exhausted;
  // A maximum of 0 means no limit. With a maximum of 5, an item at 4 passes and one at 5 is
  // listed.
  for (const ReleaseItem& item : items)
    if (item.max_process > 0 && item.active_process >= item.max_process)
      exhausted.push_back(item.name + ", Ser. Nr.: " + item.serial);
  return exhausted;
}

LabelDecision DecideLabels(bool load_lists, std::size_t item_count, long label_flag, int evaluation,
                           int product_release) {
  if (!load_lists || evaluation != kEvaluationPassed || product_release != kReleaseYes) return LabelDecision::kNone;
  // The device's label flag is not consulted for an empty load; it matters only once there are
  // items.
  if (item_count == 0) return LabelDecision::kProcessLabel;
  return label_flag == 1 ? LabelDecision::kLabelJob : LabelDecision::kNone;
}

std::string LabelProgramPath(const std::string& folder) {
  return (std::filesystem::path(folder) / kLabelProgram).string();
}

std::vector<std::string> LabelJobArguments(const std::string& language, const std::string& service) {
  return {language + ":" + kLabelJobTable + ":" + kLabelJobHost + ":" + service};
}

std::vector<std::string> ProcessLabelArguments(const std::string& language, const ReleaseData& data,
                                               const std::string& release_day) {
  std::string fields = language;
  for (const std::string* field : {&data.device_name, &data.manufacturer, &data.device_cycle, &data.batch,
                                   &release_day, &data.user, &data.program}) {
    fields += kFieldMark;
    fields += *field;
  }
  fields += kFieldMark;
  fields += "0";
  // The first of these marks ends the "0", the second ends the empty tenth field. Together with
  // the eight before them that makes ten marks for ten fields.
  fields += kFieldMark;
  fields += kFieldMark;
  return {fields};
}

}  // namespace kelo::release
