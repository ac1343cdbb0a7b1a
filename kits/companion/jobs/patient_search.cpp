/*
 * Turns the counted part of a request into an escaped LIKE pattern, binds it and joins the rows
 * found into one list. Failures to prepare, bind or step leave through one exit, which sets a
 * status bit and logs the database's last outcome. The list grows as UTF-8 and is converted when
 * it is returned.
 */
#include "kits/companion/jobs/patient_search.h"

#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

constexpr char kSearchQuery[] =
    "SELECT PatNachname,PatVorname,PatBirthday FROM tblPatients WHERE PatNachname LIKE ?1 ESCAPE '\\'"
    " ORDER BY PatNachname DESC;";

std::u16string_view Counted(std::u16string_view request) {
  request = request.substr(0, kMaxSearchUnits);
  // Without a zero, find gives npos and substr keeps the whole text.
  return request.substr(0, request.find(u'\0'));
}

}  // namespace

std::string PrefixPattern(std::string_view text) {
  std::string pattern;
  for (const char c : text) {
    // "a_b" becomes "a\_b%": the closing "%" added below is the pattern's sole wildcard.
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  pattern += '%';
  return pattern;
}

PatientSearchAnswer SearchPatients(const kelo::sqlite::Database* database, std::u16string_view request,
                                   const JobLog& log) {
  PatientSearchAnswer answer;
  const std::u16string_view text = Counted(request);
  if (database == nullptr || !database->IsOpen()) return answer;
  if (text.size() < kMinimumSearchLength) {
    answer.reply = u"NA";
    return answer;
  }
  auto statement = database->Prepare(kSearchQuery);
  // Dropping the statement sends the loop's first pass into its error branch.
  if (statement && !statement->BindText(1, PrefixPattern(text::Utf16ToUtf8(text)))) statement.reset();
  std::string list;
  bool any = false;
  for (;;) {
    const auto step = statement ? statement->Step() : kelo::sqlite::Statement::StepResult::kError;
    if (step == kelo::sqlite::Statement::StepResult::kError) {
      const auto outcome = database->LastOutcome();
      answer.status_bits |= kStatusStatementFailed;
      log("EGP1: " + std::to_string(outcome.primary()) + ":" + outcome.message);
      answer.reply = text::Utf8ToUtf16(list);
      return answer;
    }
    if (step == kelo::sqlite::Statement::StepResult::kDone) break;
    if (any) list += ':';
    any = true;
    list += statement->ColumnText(0) + "," + statement->ColumnText(1) + "," + statement->ColumnText(2);
  }
  answer.reply = any ? text::Utf8ToUtf16(list) : u"NA";
  return answer;
}

}  // namespace kelo::controller
