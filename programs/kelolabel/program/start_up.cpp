/*
 * Runs the start in a fixed order and gathers its result in one StartUp value. Folder, job table
 * and settings come first, because the intake needs the expiry days and the remote release flag.
 * The intake in turn names the language and fills the job table. A missing folder or table is
 * shown in a box and the start goes on; only a fill that asks for the end returns early. Log lines
 * of the steps collect in the same value.
 */
#include "programs/kelolabel/program/start_up.h"

#include <string_view>

#include "kits/companion/label/application_folder.h"
#include "programs/kelolabel/program/language.h"
#include "platform/ui/message_box.h"

namespace kelo::label {
namespace {

constexpr char kErrorCaption[] = "Error";
constexpr char kMessageCaption[] = "Message";

// SQL failures are reported as messages, everything else as errors.
const char* CaptionOf(std::string_view text) {
  // A text shorter than the prefix is no match and does not throw, since substr cuts the length to
  // what is there.
  for (const std::string_view prefix : {"ECPP1:", "Can't init label data"})
    if (text.substr(0, prefix.size()) == prefix) return kMessageCaption;
  return kErrorCaption;
}

void ShowBoxes(wxWindow* parent, const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    const char* caption = CaptionOf(text);
    // This compares addresses, not letters. It holds because CaptionOf returns one of the two
    // arrays above.
    const bool error = caption == kErrorCaption;
    // The caption "Message" stands as it is in every language.
    ui::ShowMessageBox(parent, Translated(text), error ? Translated(caption) : std::string(caption),
                       ui::MB_OK | (error ? ui::MB_ICONERROR : ui::MB_ICONINFORMATION));
  }
}

void Append(std::vector<std::string>& to, const std::vector<std::string>& from) { to.insert(to.end(), from.begin(), from.end()); }

std::unique_ptr<controller::data::ManagedDB> OpenJobTable(StartUp& start) {
  auto database = std::make_unique<controller::data::ManagedDB>(
      ":memory:", "", false, [&start](int, const std::string& line) { start.log.push_back(line); });
  if (database->Open("") == 0) return database;
  return nullptr;
}

}  // namespace

StartUp RunStartUp(const std::string& program, const std::vector<std::string>& arguments, wxWindow* parent) {
  StartUp start;
  start.program_folder = FindApplicationFolder(program, "", "");
  if (start.program_folder.empty()) ShowBoxes(parent, {"Checking for working directory failed!"});
  start.database = OpenJobTable(start);
  if (!start.database) ShowBoxes(parent, {"Fatal database error"});
  LoadedSettings loaded = LoadLabelSettings();
  if (!loaded.failure.empty()) start.log.push_back(loaded.failure);
  start.settings = std::move(loaded.settings);
  start.remote_release = RemoteReleaseEnabled();
  ChooseBarCodeFont(start.settings, start.remote_release);

  start.intake = RunIntake(CommandText(arguments),
                           {.expiry_days = start.settings.expiry_days, .remote_release = start.remote_release});
  Append(start.log, start.intake.log);
  // The language is known only after the intake, and it is set before the intake's errors are
  // shown so that their boxes can be translated.
  start.locale = SetUpLanguage(start.intake.language, start.program_folder);
  ShowBoxes(parent, start.intake.errors);
  // Face and size are replaced, while style and weight stay as the settings had them.
  if (start.intake.code39_font) start.settings.bar_code = {kCode39Face, 18, start.settings.bar_code.style,
                                                           start.settings.bar_code.weight};
  if (start.database) {
    start.fill = FillJobTable(start.intake, *start.database);
  } else if (start.intake.mode != LabelMode::kDirect && !start.intake.from_controller) {
    // Without a table a job cannot be shown; the command's own fields can.
    start.intake.mode = LabelMode::kDirect;
  }
  Append(start.log, start.fill.log);
  ShowBoxes(parent, start.fill.errors);
  start.end_program = start.fill.end_program;
  if (start.end_program) {
    // 2 marks a start that ended here; a start that goes on leaves 0 or 1.
    start.exit_code = 2;
    return start;
  }
  if (start.settings.printer == kNoPrinter)
    ui::ShowMessageBox(parent, Translated(kNoPrinterMessage), kMessageCaption, ui::MB_OK);
  start.exit_code = start.intake.errors.empty() && start.fill.errors.empty() && !start.program_folder.empty() ? 0 : 1;
  return start;
}

}  // namespace kelo::label
