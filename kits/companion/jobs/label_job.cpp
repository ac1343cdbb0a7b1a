/*
 * Turns a charge number into a label job: it reads the process row with its load document, then
 * looks up each nested entry of that document as an instrument. A label starts as a copy of the
 * process values and gets the instrument's values on top. One answer is passed by reference
 * through the helpers, which add status bits to it when a statement fails. Its text starts as the
 * no-load word, so the early returns need not set it.
 */
#include "kits/companion/jobs/label_job.h"

#include <optional>
#include <vector>

#include "kits/companion/codes/code128.h"
#include "kits/companion/jobs/job_document.h"
#include "kits/companion/jobs/xml_reader.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

using kelo::sqlite::Database;
using kelo::sqlite::Statement;

// Device, user and load are scalar subqueries, so a missing one gives NULL in its column and the
// process row is still found; an inner join would lose the row. ReadProcess reads the columns by
// position.
constexpr char kProcessQuery[] =
    "SELECT (SELECT DevName FROM tblDevices WHERE fkProcDeviceID=tblDevices.DevID),"
    "(SELECT DevSerial FROM tblDevices WHERE fkProcDeviceID=tblDevices.DevID),"
    "(SELECT UserText FROM tblUser WHERE fkProcPersID=tblUser.UserID),"
    "(SELECT LoadXMLFile FROM tblLoad WHERE fkProcLoadID=tblLoad.LoadID),"
    "ProcID,ProcCreatedTS,ProcProgram FROM tblProcess WHERE ProcKeloID=?1;";
constexpr char kInstrumentQuery[] =
    "SELECT InstrAutoLabel,InstrDurability,InstrLabelCount,InstrName FROM tblInstruments WHERE InstrID=?1;";
constexpr long long kDefaultExpiryDays = 180;

struct ProcessRow {
  LabelEntry values;  // device, serial, user, time, program and charge
  std::string load_document;
  std::uint32_t process_id = 0;
};

// Leading digits count; anything else (and an empty text) is 0.
std::uint32_t LeadingNumber(std::string_view text) {
  // With 64 bits the product cannot overflow before the check: "4294967296" stops at 4294967295,
  // and "12a" gives 12.
  std::uint64_t number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    number = number * 10 + static_cast<std::uint64_t>(c - '0');
    if (number > UINT32_MAX) return UINT32_MAX;
  }
  return static_cast<std::uint32_t>(number);
}

// Reads the outcome the database holds as its last, so it must run before any further statement.
// The line is step, code, colon and message, as in "ERPD1: 1:no such table".
void LogFailure(const JobLog& log, std::string_view step, const Database& database, LabelJobAnswer& answer) {
  const auto outcome = database.LastOutcome();
  answer.status_bits |= kStatusStatementFailed;
  log(std::string(step) + std::to_string(outcome.primary()) + ":" + outcome.message);
}

// A failed bind gives nullopt just like a failed prepare, so the caller has one error case for
// both.
std::optional<Statement> PrepareBound(const Database& database, const char* sql, std::string_view value) {
  auto statement = database.Prepare(sql);
  if (statement && !statement->BindText(1, value)) return std::nullopt;
  return statement;
}

ProcessRow ReadProcess(const Database& database, std::string_view charge, const JobLog& log, LabelJobAnswer& answer) {
  ProcessRow row;
  row.values.charge = std::string(charge);
  auto statement = PrepareBound(database, kProcessQuery, charge);
  const auto step = statement ? statement->Step() : Statement::StepResult::kError;
  if (step == Statement::StepResult::kError) {
    LogFailure(log, "ERPD1: ", database, answer);
    return row;
  }
  // No row is not a failure: no status bit is set, and the empty load document tells the caller
  // that there is nothing to print.
  if (step != Statement::StepResult::kRow) return row;
  row.values.device_name = statement->ColumnText(0);
  row.values.device_serial = statement->ColumnText(1);
  row.values.user = statement->ColumnText(2);
  row.load_document = statement->ColumnText(3);
  row.process_id = static_cast<std::uint32_t>(statement->ColumnInt64(4));
  // Keeps "2024-01-31 08:15:00", which is 19 characters, and cuts off what follows, such as
  // fractions of a second. A shorter text stays whole.
  row.values.released_at = statement->ColumnText(5).substr(0, 19);
  row.values.program = statement->ColumnText(6);
  return row;
}

// A template's code carries process, instrument and counter; any other entry gets the pair led by
// 'C', and its counter is left out.
std::string BarCode(bool is_template, std::uint32_t process, std::uint32_t instrument, std::uint32_t counter) {
  Code128 code;
  if (is_template) {
    code.MakeTriple(process, instrument, counter);
  } else {
    code.MakePair('C', process, instrument);
  }
  return std::string(code.digit_text());
}

// The label of one load entry, or nullopt when it prints none.
std::optional<LabelEntry> InstrumentLabel(const Database& database, const ProcessRow& process,
                                          const CKeloData& entry, const JobLog& log, LabelJobAnswer& answer) {
  const std::uint32_t instrument = LeadingNumber(entry.GetValue("InstrID"));
  auto statement = database.Prepare(kInstrumentQuery);
  // Dropping the statement sends a failed bind down the same error path as a failed prepare.
  if (statement && !statement->BindInt64(1, instrument)) statement.reset();
  const auto step = statement ? statement->Step() : Statement::StepResult::kError;
  if (step == Statement::StepResult::kError) {
    LogFailure(log, "ERPD2: ", database, answer);
    return std::nullopt;
  }
  // Automatic labels are the instrument's own switch; the label count
  // takes no part, so a count of 0 still shows the label in the job.
  const bool prints = step == Statement::StepResult::kRow && statement->ColumnInt64(0) != 0 &&
                      LeadingNumber(entry.GetValue("TopLevel")) != 0;
  // An instrument without a row, with its switch off or with a TopLevel of 0 is passed over
  // without a log line or status bit.
  if (!prints) return std::nullopt;
  LabelEntry label = process.values;
  label.expiry_days = statement->ColumnInt64(1);
  label.label_count = statement->ColumnInt64(2);
  label.instrument_name = statement->ColumnText(3);
  label.bar_code = BarCode(LeadingNumber(entry.GetValue("IsTemplate")) == 1, process.process_id, instrument,
                           LeadingNumber(entry.GetValue("CounterID")));
  return label;
}

// Null for an element that holds no nested list. The pointer is borrowed, so it is good only while
// the reader's result lives.
const CKeloData* NestedList(const KeloElement& element) {
  const auto* nested = std::get_if<std::shared_ptr<const CKeloData>>(&element.value);
  return nested ? nested->get() : nullptr;
}

}  // namespace

bool IsChargeNumber(std::string_view charge) {
  if (charge.size() != 7) return false;
  const char first = charge.front();
  return (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
}

LabelJobAnswer BuildLabelJob(const Database* database, std::string_view charge, const JobLog& log) {
  LabelJobAnswer answer;
  answer.text = kNoLoad;
  if (!IsChargeNumber(charge)) {
    log("Empty batch number. No batch information specified!");
    return answer;
  }
  if (database == nullptr || !database->IsOpen()) return answer;
  const ProcessRow process = ReadProcess(*database, charge, log, answer);
  // Empty after a failed statement, for an unknown charge and for a process without load data
  // alike; the status bits tell the first from the others.
  if (process.load_document.empty()) {
    log("No instruments / load data. Release without load specified!");
    return answer;
  }
  CXmlReader reader(text::Utf8ToUtf16(process.load_document), JobReadMode::kReleaseInstruments);
  if (!reader.Parse()) {
    answer.status_bits |= kStatusDocumentUnreadable;
    log("XML parse error when reading load data.");
    // Unreadable load data still yields a document, so the label program gets the error as a
    // label: the process values, 180 days, a count of 0 and a bar code with process and instrument
    // 0.
    LabelEntry label = process.values;
    label.expiry_days = kDefaultExpiryDays;
    label.bar_code = BarCode(false, 0, 0, 0);
    label.instrument_name = "Error reading load data";
    answer.text = WriteLabelJob({label});
    return answer;
  }
  std::vector<LabelEntry> labels;
  for (std::size_t i = 0; i < reader.result().Count(); ++i) {
    const CKeloData* entry = NestedList(*reader.result().At(i));
    if (entry == nullptr) continue;
    // An entry whose lookup fails is left out and the loop goes on, so the other instruments keep
    // their labels.
    if (auto label = InstrumentLabel(*database, process, *entry, log, answer)) labels.push_back(std::move(*label));
  }
  if (labels.empty()) {
    log("Label printing is not activated for instruments!");
    answer.text = kNoPrintingEnabled;
    return answer;
  }
  answer.text = WriteLabelJob(labels);
  return answer;
}

}  // namespace kelo::controller
