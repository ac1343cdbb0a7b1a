/*
 * Turns a command line into an Intake and then fills the job table from it. RunIntake tries the
 * job form first and falls back to a direct label, for which the controller may be asked.
 * FillJobTable comes second, on the same Intake: it relies on the mode, job and origin set there
 * and may put the mode back to direct. Failures are collected as texts along the way, so the order
 * in which they are added is the order they are reported in.
 */
#include "programs/kelolabel/core/job_intake.h"

#include "programs/kelolabel/core/label_table.h"
#include "platform/registry/registry.h"
#include "platform/text/code_page.h"

namespace kelo::label {
namespace {

constexpr char kRemoteReleaseKey[] = "Software\\Quorvane\\Kelo\\PramixLnk";
constexpr char kNoLabelData[] = "Error getting label data";
constexpr char kNoController[] = "Error getting instruments data for label print";
constexpr char kNoControllerTable[] = "Database error when getting label print data";

// Skips blanks, byte order marks and leading "<?" or "<!" pieces, then compares the first
// element's name. With root "OrlanData", a reply of "<?xml version="1.0"?><OrlanData>" matches,
// while plain text fails at its first character.
bool StartsWithRoot(std::u16string_view reply, std::u16string_view root) {
  std::size_t at = 0;
  for (;;) {
    at = reply.find_first_not_of(u" \t\r\n\xFEFF", at);
    if (at == std::u16string_view::npos || reply[at] != u'<') return false;
    // A declaration, instruction or comment before the root.
    if (reply.substr(at, 2) == u"<?" || reply.substr(at, 2) == u"<!") {
      at = reply.find(u'>', at);
      if (at == std::u16string_view::npos) return false;
      ++at;
      continue;
    }
    const std::u16string_view name = reply.substr(at + 1, root.size());
    // Uses the length of the name actually found, since substr throws when it starts beyond the
    // end of a short reply. The character after the name must end it, so "<OrlanDataX>" is no
    // match.
    const std::u16string_view after = reply.substr(at + 1 + name.size(), 1);
    return name == root && (after.empty() || after == u">" || after == u"/" || after == u" " || after == u"\t" ||
                            after == u"\r" || after == u"\n");
  }
}

// False when the job could not be fetched: the intake goes on as a direct one.
bool FetchFromJobServer(const JobAddress& address, Intake& intake) {
  const FetchedJob fetched = FetchJob(address.host, address.service, address.topic, kLabelJobItem);
  if (fetched.connect != ConnectResult::kConnected) {
    intake.log.push_back("no label job from host " + address.host + ", service " + address.service + ", topic " +
                         address.topic + ": " + ConnectResultName(fetched.connect));
    return false;
  }
  // Set only after a connection, so a failed fetch leaves the intake in direct mode.
  intake.mode = address.mode;
  intake.job = fetched.text;
  return true;
}

// Without a charge or a connection an error is added and the direct label stands. A job reply
// turns the intake into a release label; either refusal keeps it direct and only switches the
// font.
void AskController(Intake& intake) {
  if (intake.direct.charge.empty()) {
    intake.errors.emplace_back(kNoLabelData);
    return;
  }
  const FetchedJob fetched = FetchJob("localhost", kControllerService, "STD_LabelJob", intake.direct.charge);
  if (fetched.connect != ConnectResult::kConnected) {
    intake.log.push_back(std::string("controller not reached: ") + ConnectResultName(fetched.connect));
    intake.errors.emplace_back(kNoController);
    return;
  }
  if (ClassifyRemoteReply(fetched.text) != RemoteAnswer::kJob) {
    intake.code39_font = true;
    return;
  }
  intake.mode = LabelMode::kRelease;
  intake.job = fetched.text;
  intake.from_controller = true;
}

// Returns an empty string on success. The statement has no WHERE, so it changes the rows present
// when it runs and must follow the import.
std::string SetCopyUser(const sqlite::Database& database, const std::string& user) {
  sqlite::Outcome failure;
  std::optional<sqlite::Statement> update = database.Prepare("UPDATE OrlanData SET User = ?", failure);
  if (update && update->BindText(1, user) && update->Step() == sqlite::Statement::StepResult::kDone) return {};
  // A failed Prepare has already filled failure; a failed bind or step leaves its error with the
  // database.
  if (update) failure = database.LastOutcome();
  return "ECPP1: Can't update copy print user: " + std::to_string(failure.primary()) + ":" + failure.message;
}

}  // namespace

RemoteAnswer ClassifyRemoteReply(std::u16string_view reply) {
  if (StartsWithRoot(reply, u"OrlanData")) return RemoteAnswer::kJob;
  if (reply.find(u"NO_LOAD") != std::u16string_view::npos) return RemoteAnswer::kNoLoad;
  if (reply.find(u"NO_PRINTING_ENABLED") != std::u16string_view::npos) return RemoteAnswer::kNoPrinting;
  // Anything else is taken as a job, whose import then reports it.
  return RemoteAnswer::kJob;
}

FetchedJob FetchJob(const std::string& host, const std::string& service, const std::string& topic,
                    const std::string& item) {
  FetchedJob fetched;
  // Lives for this one request; when Connect fails, the text stays empty and the result tells why.
  CIpcClient client;
  fetched.connect = client.Connect(host, service, topic);
  if (fetched.connect == ConnectResult::kConnected) fetched.text = client.Request(item);
  return fetched;
}

bool RemoteReleaseEnabled() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kRemoteReleaseKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  DWORD type = REG_NONE;
  DWORD value = 0;
  DWORD size = sizeof value;
  // size goes in as the room in value and comes back as the bytes stored. A missing value, another
  // type or another length counts as switched off.
  const bool read = RegQueryValueExA(key, "RemoteRelease", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) ==
                        ERROR_SUCCESS &&
                    type == REG_DWORD && size == sizeof value;
  RegCloseKey(key);
  return read && value != 0;
}

Intake RunIntake(std::string_view command, const IntakeOptions& options) {
  Intake intake;
  const std::optional<JobAddress> address = ParseJobForm(command);
  if (address) {
    intake.language = address->language;
    if (FetchFromJobServer(*address, intake)) return intake;
  }
  const std::vector<std::string> fields = DirectFields(command);
  // A job form whose server was not reached keeps the language it named.
  if (!address) intake.language = DirectLanguage(fields);
  intake.direct = BuildDirectLabel(fields, options.expiry_days);
  // Fewer than five fields leave the label direct without asking the controller.
  if (options.remote_release && fields.size() >= 5) AskController(intake);
  return intake;
}

JobTableFill FillJobTable(Intake& intake, const sqlite::Database& database) {
  JobTableFill fill;
  if (intake.mode == LabelMode::kDirect) return fill;
  if (const std::string failure = CreateLabelTable(database, intake.mode); !failure.empty() || !database.IsOpen()) {
    if (!failure.empty()) fill.errors.push_back(failure);
    if (intake.from_controller) fill.errors.emplace_back(kNoControllerTable);
    // A controller's job keeps release mode with no rows; a job form's intake goes on as a direct
    // label.
    if (!intake.from_controller) intake.mode = LabelMode::kDirect;
    return fill;
  }
  const LabelImport import = ImportLabelJob(text::Utf16ToUtf8(intake.job), intake.mode, database);
  fill.log = import.log;
  fill.errors = import.errors;
  fill.rows = import.rows;
  // The importer's own errors come first in the list, then the general one.
  if (!import.read) {
    fill.errors.emplace_back(kNoLabelData);
    fill.end_program = true;
    return fill;
  }
  if (intake.from_controller && intake.direct.copy_print) {
    if (std::string failure = SetCopyUser(database, intake.direct.copy_user); !failure.empty())
      fill.errors.push_back(std::move(failure));
  }
  return fill;
}

}  // namespace kelo::label
