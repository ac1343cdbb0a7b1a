/*
 * Answers scanned codes from the database: whether a charge or instrument may be used, which
 * patients a charge is assigned to, and which portal charge a text means. CheckUsage carries one
 * UsageCheck through QueryCharge, then FindInstrument where the scan names an instrument, and ends
 * in a template, instrument or main-program answer. CheckAssignment first finds the charge, by
 * portal or by process, then its patients, and writes both into one document. Queries run through
 * a GuardedQueries made for the call, whose status bits go into the answer; CheckReply turns an
 * answer into the text for the client.
 */
#include "kits/companion/jobs/charge_checks.h"

#include <cstdio>
#include <optional>
#include <set>

#include "kits/companion/codes/b34_coder.h"
#include "kits/companion/codes/code128.h"
#include "kits/companion/jobs/charge_query.h"
#include "kits/companion/jobs/job_document.h"
#include "kits/companion/jobs/scan_request.h"
#include "platform/sys/clock.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

using kelo::sqlite::ColumnValue;

constexpr char kChargeJobHead[] = "<OrlanData><ChargenJob>";
constexpr char kChargeJobTail[] = "</ChargenJob></OrlanData>";

ColumnValue Number(std::int64_t value) { return ColumnValue(value); }
ColumnValue Text(std::string_view value) { return ColumnValue(std::string(value)); }

// Changes the letters a to z alone, so the bytes of longer UTF-8 characters pass through unharmed.
std::string UpperAscii(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

// The scanned text after the first separator, whole (an instrument's own
// scan code is not cut like a charge number).
std::string WholeScan(std::u16string_view request) {
  const std::size_t separator = request.find(kTagSeparator);
  if (separator != std::u16string_view::npos) request.remove_prefix(separator + 1);
  return text::Utf16ToUtf8(request);
}

// An empty text does not count as digits, and a sign or blank is refused, so a caller may read the
// text as a plain number afterwards.
bool IsDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// The values one usage check works with, in the order it learns them.
struct UsageCheck {
  GuardedQueries& queries;
  std::string_view now;
  std::string charge;  // what the document's nr shows
  std::int64_t process = 0;
  std::int64_t instrument = 0;
  std::int64_t counter = 0;
  // Stays -1 until a process row is read; the check goes on to an instrument or a main program
  // just for the value 1.
  std::int64_t clearing = -1;
  std::string program;
  bool instrument_scan = false;
  bool kind_i = false;
  bool kind_t = false;
  bool orlan = false;
  CheckResult result = CheckResult::kOk;
  // Instruments already written into the document, shared by the whole recursion so that a
  // repeated one is noticed at whatever level it turns up.
  std::set<std::int64_t> listed;
  bool cycle_logged = false;
};

// Both stamps have the same fixed width, so comparing them as text orders them by time. The expiry
// must be strictly later: "2026-12-30" becomes "2026-12-30 00:00:00" and is out of date at 08:00
// that day. A stamp that cannot be read counts as out of date.
bool InDate(std::string_view stored, std::string_view now) {
  const std::string expiry = NormalTimeStamp(stored);
  return !expiry.empty() && expiry > now;
}

// Writes the instruments inside parent and calls itself for a child that has children of its own.
// The caller enters the outermost instrument in listed and starts at depth 1.
void AppendChildren(UsageCheck& check, std::string& document, std::int64_t parent, std::size_t depth) {
  const auto rows = check.queries.Rows(
      "ERI1: ",
      "SELECT InstrName,InstrID,InstrHasChildren FROM tblInstruments INNER JOIN tblInstrContains"
      " ON InstrID=fkInstrChild WHERE fkInstrParent=?1;",
      {Number(parent)});
  if (!rows) return;
  for (const QueryRow& row : *rows) {
    const std::int64_t child = CellNumber(row[1]);
    // Ends the recursion on data that loops: if 5 contains 7 and 7 contains 5, then 5 is already
    // listed when 7 is opened and is left out there. An instrument reached through two parents
    // appears under the first one alone. The log gets one such line per check, however many
    // repeats follow.
    if (depth >= kMaxContainmentDepth || !check.listed.insert(child).second) {
      if (!check.cycle_logged) {
        check.queries.Log("ERI2: containment of instrument " + std::to_string(parent) + " repeats instrument " +
                          std::to_string(child) + "; left out");
        check.cycle_logged = true;
      }
      continue;
    }
    document += "<Instrument id='" + std::to_string(child) + "'";
    AppendAttribute(document, " name='", row[0]);
    document += " counterid='" + std::to_string(check.counter) + "'";
    // Without the children flag the element is closed at once, which also saves a query for it.
    if (CellNumber(row[2]) != 1) {
      document += " />";
      continue;
    }
    document += '>';
    AppendChildren(check, document, child, depth + 1);
    document += "</Instrument>";
  }
}

void AppendInstrumentCharge(UsageCheck& check, std::string& document, std::string_view name, bool has_children) {
  document += "<Charge format='FMT_ORLAN'";
  // The literal ends with the opening quote and the next one starts after the closing quote, which
  // is therefore left to AppendAttribute.
  AppendAttribute(document, " nr='", check.charge);
  document += " id='" + std::to_string(check.instrument) + "'";
  AppendAttribute(document, " name ='", name);
  document += " counterid='" + std::to_string(check.counter) + "' templ='" + (check.kind_t ? "1" : "0") + "'>";
  // The instrument itself has to be listed before its children are walked, or a child containing
  // it would write it again.
  check.listed.insert(check.instrument);
  if (has_children) AppendChildren(check, document, check.instrument, 1);
  document += "</Charge>";
}

// Finds the load of the check's process; step is the tag passed on with the query. Without a load
// the callers keep an empty expiry, which InDate takes as out of date.
std::optional<std::int64_t> LoadOf(UsageCheck& check, std::string_view step) {
  const auto row = check.queries.FirstRow(step, "SELECT LoadID FROM tblLoad WHERE fkLoadProcID=?1;",
                                          {Number(check.process)});
  if (!row) return std::nullopt;
  return CellNumber((*row)[0]);
}

std::string Document(std::string_view body) {
  return std::string(kJobDeclaration) + kChargeJobHead + std::string(body) + kChargeJobTail;
}

// The answer over the instrument's row (name, has children): an instrument
// that is missing or not sterile is not usable, one out of date expired.
CheckAnswer ChargeAnswer(UsageCheck& check, const std::optional<QueryRow>& row, std::string_view expiry,
                         bool sterile) {
  if (!row) {
    check.result = CheckResult::kNotSterile;
  } else if (!InDate(expiry, check.now)) {
    check.result = CheckResult::kExpired;
  } else if (!sterile) {
    check.result = CheckResult::kNotSterile;
  }
  if (check.result != CheckResult::kOk) return {check.result, {}, 0};
  std::string body;
  AppendInstrumentCharge(check, body, (*row)[0], CellNumber((*row)[1]) == 1);
  return {check.result, Document(body), 0};
}

// A charge of one instrument: in its load, in date and sterile.
CheckAnswer InstrumentCharge(UsageCheck& check) {
  std::string expiry;
  if (const auto load = LoadOf(check, "ECB5: ")) {
    const auto row = check.queries.FirstRow(
        "ECB6: ", "SELECT ExpiryDate,CounterID FROM tblLoadInstrument WHERE fkLoadID=?1 AND fkInstrID=?2;",
        {Number(*load), Number(check.instrument)});
    if (row) {
      expiry = (*row)[0];
      check.counter = CellNumber((*row)[1]);
    }
  }
  const auto row = check.queries.FirstRow(
      "ECB4: ",
      "SELECT InstrName,InstrHasChildren,fkInstrStatID,InstrNoSterilising FROM tblInstruments WHERE InstrID=?1;",
      {Number(check.instrument)});
  const auto sterile = [](const QueryRow& found) {
    const std::int64_t status = CellNumber(found[2]);
    // Status 3 is enough by itself, while status 2 counts just for an instrument whose
    // InstrNoSterilising is 1.
    return status == 3 || (status == 2 && CellNumber(found[3]) == 1);
  };
  return ChargeAnswer(check, row, expiry, row && sterile(*row));
}

// A template instrument: unused with its counter, in date.
CheckAnswer TemplateCharge(UsageCheck& check) {
  const auto used = check.queries.FirstRow(
      "ECB7: ",
      "SELECT fkPatVDDSID FROM tblPatientProcess WHERE fkPPProcID=?1 AND fkPPInstrID=?2 AND CounterID=?3;",
      {Number(check.process), Number(check.instrument), Number(check.counter)});
  // A patient row for the same process, instrument and counter means this use is already taken;
  // another counter of the same instrument would not match.
  if (used) return {CheckResult::kNotSterile, {}, 0};
  std::string expiry;
  if (const auto load = LoadOf(check, "ECB8: ")) {
    const auto row = check.queries.FirstRow(
        "ECB9: ",
        "SELECT ExpiryDate FROM tblLoadInstrument WHERE fkLoadID=?1 AND fkInstrID=?2 AND CounterID=?3;",
        {Number(*load), Number(check.instrument), Number(check.counter)});
    if (row) expiry = (*row)[0];
  }
  const auto row = check.queries.FirstRow(
      "ECB10: ", "SELECT InstrName,InstrHasChildren FROM tblInstruments WHERE InstrID=?1;", {Number(check.instrument)});
  return ChargeAnswer(check, row, expiry, true);
}

// The instrument behind a scan code or a kind-I label and the process that
// last released it; false when the check ends here.
bool FindInstrument(UsageCheck& check, std::string_view scan) {
  const auto rows = check.instrument_scan
                       ? check.queries.Rows("ECB2: ",
                                            "SELECT InstrID,fkProcIDLastReleased FROM tblInstruments"
                                            " WHERE InstrScanID=?1;",
                                            {Text(scan)})
                       : check.queries.Rows("ECB2: ",
                                            "SELECT InstrID,fkProcIDLastReleased FROM tblInstruments"
                                            " WHERE InstrID=?1;",
                                            {Number(check.instrument)});
  if (rows && !rows->empty()) {
    // The process that last released the instrument replaces a process read from a label.
    check.instrument = CellNumber(rows->front()[0]);
    check.process = CellNumber(rows->front()[1]);
  } else if (rows) {
    check.result = CheckResult::kUnknownCode;
  }
  // Replaces the kUnknownCode set just above when no process is known, so an unknown scan code
  // ends as not sterile. kUnknownCode stays where a label had already supplied a process.
  if (check.process == 0) {
    check.result = CheckResult::kNotSterile;
    return false;
  }
  const auto release = check.queries.FirstRow(
      "ECB3: ", "SELECT fkProcClearing FROM tblProcess WHERE ProcID=?1 LIMIT 1;", {Number(check.process)});
  if (release) {
    check.clearing = CellNumber((*release)[0]);
    if (check.clearing != 1) check.result = CheckResult::kNotReleased;
  }
  Code128 code;
  // From here on the charge shows the digits of a code made from process and instrument instead of
  // the scanned text.
  code.MakePair('C', static_cast<std::uint32_t>(check.process), static_cast<std::uint32_t>(check.instrument));
  check.charge = std::string(code.digit_text());
  return true;
}

// Reads a bar-code label into the check; false when it names no charge.
bool ReadLabel(UsageCheck& check, std::string_view scan) {
  Code128 code;
  if (code.ParseScan(scan) == ScanContent::kInvalid) return false;
  check.instrument = code.number2();
  const std::string_view kind = scan.substr(0, 2);
  // For kind 41 the process stays 0 until FindInstrument takes it from the instrument's row.
  if (kind != "41") check.process = code.number1();
  if (kind == "35") return true;
  if (kind == "41") {
    check.kind_i = true;
    return true;
  }
  if (kind == "52") {
    check.counter = code.number3();
    check.kind_t = true;
    return true;
  }
  return false;
}

CheckAnswer NotChecked(const JobLog& log, const std::string& why, std::uint32_t status_bits) {
  log("Usage check not possible: " + why);
  return {CheckResult::kNotChecked, {}, status_bits};
}

// The charge's release, read from the label or the charge number; an
// answer when the check ends here.
std::optional<CheckAnswer> QueryCharge(UsageCheck& check, const ScanRequest& split, const JobLog& log) {
  check.charge = text::Utf16ToUtf8(split.text);
  check.orlan = split.format == ScanFormat::kOrlan;
  if (check.orlan && !ReadLabel(check, check.charge)) return CheckAnswer{CheckResult::kUnknownCode, {}, 0};
  // Skips the charge query where the scan names no process: for a label of kind 41, and for a
  // format that is neither kKelo nor kOrlan, whose text is then tried as an instrument's scan
  // code.
  if (split.format != ScanFormat::kKelo && !(check.orlan && !check.kind_i)) {
    check.instrument_scan = !check.kind_i;
    return std::nullopt;
  }
  const auto rows =
      check.orlan ? check.queries.Rows("ECB1: ", "SELECT fkProcClearing FROM tblProcess WHERE ProcID=?1 LIMIT 1;",
                                       {Number(check.process)})
                  : check.queries.Rows("ECB1: ",
                                       "SELECT fkProcClearing,ProcProgram FROM tblProcess WHERE ProcKeloID=?1 LIMIT 1;",
                                       {Text(UpperAscii(check.charge))});
  if (!rows) return NotChecked(log, "the charge query failed", check.queries.status_bits());
  if (rows->empty()) {
    // An unknown charge is not yet an error, since the same text may be an instrument's scan code.
    // A failed query, handled above, must not end up here.
    check.instrument_scan = true;
    return std::nullopt;
  }
  check.clearing = CellNumber(rows->front()[0]);
  if (check.clearing != 1) check.result = CheckResult::kNotReleased;
  // The query for labels selects a single column, so a second cell exists for charge numbers
  // alone.
  if (!check.orlan) check.program = rows->front()[1];
  return std::nullopt;
}

CheckAnswer MainProgramCharge(const UsageCheck& check) {
  std::string body = "<Charge format='FMT_KELO'";
  AppendAttribute(body, " nr='", check.charge);
  body += " id='none'";
  AppendAttribute(body, " name ='", check.program);
  body += "></Charge>";
  return {check.result, Document(body), 0};
}

// Runs the steps in the order in which they depend on each other: the charge, the instrument
// behind it, the release, and then the answer for the kind of scan.
CheckAnswer RunUsageCheck(UsageCheck& check, std::u16string_view request, const JobLog& log) {
  if (auto ended = QueryCharge(check, SplitScanRequest(request), log)) return *ended;
  // Taken from the whole request and not from the split text, because an instrument's scan code
  // must be compared uncut.
  const std::string scan = WholeScan(request);
  // An empty scan names no instrument, even one stored without scan code.
  if (check.instrument_scan && scan.empty()) return {CheckResult::kUnknownCode, {}, 0};
  if ((check.instrument_scan || check.kind_i) && !FindInstrument(check, scan)) return {check.result, {}, 0};
  if (check.clearing != 1) {
    // A release that cannot be shown is none.
    if (check.kind_t || check.result == CheckResult::kOk) check.result = CheckResult::kNotReleased;
    return {check.result, {}, 0};
  }
  // Must come before the next test, since a template label is an Orlan label too.
  if (check.kind_t) return TemplateCharge(check);
  if (check.orlan || check.instrument_scan) return InstrumentCharge(check);
  return MainProgramCharge(check);
}

// The web portal's charge id of a scanned text; `queries` is null while
// the set is closed.
std::string ResolvedCharge(GuardedQueries* queries, std::string_view text) {
  std::optional<std::int64_t> load;
  // The code has 3 characters that are not looked at, 2 for the kind and 15 digits: "000" + "67" +
  // "000000000000123" is kind 67 with number 123. Kind 67 encodes that number directly, while kind
  // 73 takes it as a load to look up.
  if (text.size() == 20) {
    const std::string_view kind = text.substr(3, 2);
    const std::string_view number = text.substr(5);
    if (!IsDigits(number)) return {};
    if (kind == "67") return B34Coder::Encode(CellNumber(number));
    if (kind != "73") return {};
    load = CellNumber(number);
  } else if (!text.empty() && text.front() == '@') {
    const auto decoded = B34Coder().Decode(text.substr(1));
    if (!decoded) return {};
    load = *decoded;
  } else {
    return std::string(text);
  }
  // Just the load numbers need the database, so the other forms are resolved even while the set is
  // closed.
  if (queries == nullptr) return {};
  const auto row = queries->FirstRow("MyS-10: ", "SELECT ProcMyKeloID FROM tblMyKeloProcess WHERE fkLoadID=?1 LIMIT 1;",
                                     {Number(*load)});
  return row ? (*row)[0] : std::string();
}

// The charge of an assignment check and what its query found.
struct AssignedCharge {
  std::string charge;   // upper case in normal mode
  std::string program;
  // In portal mode it is also the key by which AssignedPatients finds the patients.
  std::string record;   // the doc attribute
  std::int64_t process = 0;
  CheckResult result = CheckResult::kOk;
};

// Resolves the scanned text to a portal charge and looks up its program. With several rows the
// first one supplies the program.
AssignedCharge PortalCharge(GuardedQueries& queries, std::u16string_view request) {
  AssignedCharge found;
  found.charge = ResolvedCharge(&queries, text::Utf16ToUtf8(request));
  found.record = found.charge;
  const auto rows = queries.Rows(
      "MyS-ERB1: ", "SELECT DISTINCT ProcProgram,ProcDate FROM tblMyKeloProcess WHERE ProcMyKeloID=?1;",
      {Text(found.charge)});
  if (!rows) {
    found.result = CheckResult::kNotChecked;
  } else if (rows->empty()) {
    found.result = CheckResult::kNoAssignment;
  } else {
    found.program = rows->front()[0];
  }
  return found;
}

AssignedCharge ProcessCharge(GuardedQueries& queries, std::u16string_view request) {
  AssignedCharge found;
  const ScanRequest split = SplitScanRequest(request);
  found.charge = UpperAscii(text::Utf16ToUtf8(split.text));
  // Starts as an empty result and not as nullopt, so a label that cannot be parsed ends as not
  // released, while nullopt is left to mean a failed query.
  std::optional<std::vector<QueryRow>> rows = std::vector<QueryRow>();
  if (split.format == ScanFormat::kKelo) {
    rows = queries.Rows(
        "ERB1: ", "SELECT fkProcClearing,ProcProgram,ProcKeloID,ProcID FROM tblProcess WHERE ProcKeloID=?1 LIMIT 1;",
        {Text(found.charge)});
  } else if (split.format == ScanFormat::kOrlan) {
    Code128 code;
    if (code.ParseScan(found.charge) != ScanContent::kInvalid) {
      found.process = code.number1();
      rows = queries.Rows("ERB1: ",
                             "SELECT fkProcClearing,ProcProgram,ProcKeloID FROM tblProcess WHERE ProcID=?1 LIMIT 1;",
                             {Number(found.process)});
    }
  } else {
    found.result = CheckResult::kUnknownCode;
    return found;
  }
  if (!rows) {
    found.result = CheckResult::kNotChecked;
    return found;
  }
  if (rows->empty() || CellNumber(rows->front()[0]) != 1) {
    found.result = CheckResult::kNotReleased;
    return found;
  }
  const QueryRow& row = rows->front();
  found.program = row[1];
  found.record = row[2];
  // The query for labels has three columns and its process is already known from the label;
  // reading a fourth cell there would run past the row.
  if (split.format == ScanFormat::kKelo) found.process = CellNumber(row[3]);
  return found;
}

// ReverseBatch reads these five columns by position, so their order must not change. The text ends
// after a join because both queries append further joins to it.
constexpr char kPatientColumns[] =
    "SELECT DISTINCT PatVDDSCreationTS,PatNachname,PatVorname,PatBirthday,PatInsuranceNo FROM tblPatients"
    " INNER JOIN tblPatVDDS ON tblPatients.PatID=tblPatVDDS.fkPatID";

// Portal mode finds the patients by the charge's record and leaves out one fixed PatNachname;
// normal mode finds them by the process number.
std::optional<std::vector<QueryRow>> AssignedPatients(GuardedQueries& queries, const AssignedCharge& charge,
                                                      bool web_portal_mode) {
  if (web_portal_mode) {
    return queries.Rows("ERB2: ",
                        std::string(kPatientColumns) +
                            " INNER JOIN tblPatientMyKeloProcess ON tblPatVDDS.PatVDDSID="
                            "tblPatientMyKeloProcess.fkPatVDDSID"
                            " INNER JOIN (SELECT ProcID AS MyProcID,ProcMyKeloID AS KeloID FROM tblMyKeloProcess)"
                            " ON tblPatientMyKeloProcess.fkPPProcID=MyProcID"
                            " WHERE KeloID=?1 AND PatNachname<>'QUORVANE_DEVALUE';",
                        {Text(charge.record)});
  }
  return queries.Rows("ERB2: ",
                      std::string(kPatientColumns) +
                          " INNER JOIN tblPatientProcess ON tblPatVDDS.PatVDDSID=tblPatientProcess.fkPatVDDSID"
                          " AND tblPatientProcess.fkPPProcID=?1;",
                      {Number(charge.process)});
}

std::string ReverseBatch(const AssignedCharge& charge, const std::vector<QueryRow>& patients) {
  std::string document(kJobDeclaration);
  document += "<OrlanData><ReverseBatch><Info";
  // A portal charge has not been put into upper case before, so it is done here, while doc keeps
  // the record as it was found.
  AppendAttribute(document, " charge='", UpperAscii(charge.charge));
  AppendAttribute(document, " prog='", charge.program);
  AppendAttribute(document, " doc='", charge.record);
  document += '>';
  // With no patients the Info element is closed without a Date in it, which is still a complete
  // document.
  for (const QueryRow& patient : patients) {
    // A creation time that is no time stamp is shown as none rather than
    // as whatever the cell holds.
    AppendAttribute(document, "<Date id='", NormalTimeStamp(patient[0]));
    AppendAttribute(document, "><Patient name='", patient[1] + ", " + patient[2]);
    AppendAttribute(document, " birth='", patient[3]);
    AppendAttribute(document, " insurance='", patient[4]);
    document += " /></Date>";
  }
  document += "</Info></ReverseBatch></OrlanData>";
  return document;
}

}  // namespace

CheckAnswer CheckUsage(const kelo::sqlite::Database* database, std::u16string_view request, std::string_view now,
                       const JobLog& log) {
  if (database == nullptr || !database->IsOpen()) return NotChecked(log, "the database set is closed", 0);
  GuardedQueries queries(*database, log);
  UsageCheck check{queries, now};
  CheckAnswer answer = RunUsageCheck(check, request, log);
  // Adds the bits of the whole run, since answers from the later steps are made with 0.
  answer.status_bits |= queries.status_bits();
  return answer;
}

CheckAnswer CheckAssignment(const kelo::sqlite::Database* database, std::u16string_view request,
                            bool web_portal_mode, const JobLog& log) {
  if (database == nullptr || !database->IsOpen()) {
    log("Assignment check not possible: the database set is closed");
    return {CheckResult::kNotChecked, {}, 0};
  }
  GuardedQueries queries(*database, log);
  const AssignedCharge charge =
      web_portal_mode ? PortalCharge(queries, request) : ProcessCharge(queries, request);
  if (charge.result == CheckResult::kNotChecked) log("Assignment check not possible: the charge query failed");
  // A charge without assignment still goes on and gets a document, unlike the other failures,
  // which end here with an empty one.
  if (charge.result != CheckResult::kOk && charge.result != CheckResult::kNoAssignment) {
    return {charge.result, {}, queries.status_bits()};
  }
  const auto patients = AssignedPatients(queries, charge, web_portal_mode);
  return {charge.result, ReverseBatch(charge, patients.value_or(std::vector<QueryRow>())), queries.status_bits()};
}

std::string ResolveMyKeloCharge(const kelo::sqlite::Database* database, std::string_view text, const JobLog& log) {
  if (database == nullptr || !database->IsOpen()) return ResolvedCharge(nullptr, text);
  GuardedQueries queries(*database, log);
  return ResolvedCharge(&queries, text);
}

// The document travels with kOk alone; for another result the client gets just a word. An unknown
// code and a check that could not be made give the same "NA", so the client cannot tell them
// apart.
std::u16string CheckReply(const CheckAnswer& answer) {
  switch (answer.result) {
    case CheckResult::kOk: return u"OK:" + text::Utf8ToUtf16(answer.document);
    case CheckResult::kNotReleased: return u"NO_RELEASE";
    case CheckResult::kNoAssignment: return u"NO_ASSIGN";
    case CheckResult::kNotSterile: return u"DIRTY";
    case CheckResult::kExpired: return u"EXPIRED";
    case CheckResult::kUnknownCode:
    case CheckResult::kNotChecked: break;
  }
  return u"NA";
}

// Brings a stored date or time into the form "2026-12-30 08:15:00", or gives an empty text if it
// is not valid. A date alone gets midnight, a "T" becomes a blank, and a fraction is dropped:
// "2026-12-30T08:15:00.250" gives the form above. Something else after the seconds, such as a "Z",
// is refused.
std::string NormalTimeStamp(std::string_view stored) {
  if (stored.size() < 10) return {};
  std::string stamp(stored.substr(0, 10));
  if (stored.size() == 10) {
    stamp += " 00:00:00";
  } else {
    if (stored.size() < 19 || (stored[10] != ' ' && stored[10] != 'T')) return {};
    stamp += ' ';
    stamp += stored.substr(11, 8);
    if (stored.size() > 19 && stored[19] != '.') return {};
  }
  // Gives -1 for a part that is not all digits, which then fails the range tests below. The stamp
  // is 19 characters long by now, so the fixed positions exist.
  const auto field = [&](std::size_t at, std::size_t length) {
    const std::string_view part = std::string_view(stamp).substr(at, length);
    return IsDigits(part) ? static_cast<int>(CellNumber(part)) : -1;
  };
  const bool marks = stamp[4] == '-' && stamp[7] == '-' && stamp[13] == ':' && stamp[16] == ':';
  const int year = field(0, 4), month = field(5, 2), day = field(8, 2);
  const int hour = field(11, 2), minute = field(14, 2), second = field(17, 2);
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  const bool valid = marks && year >= 1601 && month >= 1 && month <= 12 && day >= 1 &&
                     day <= kDays[month - 1] - (month == 2 && !leap ? 1 : 0) && hour >= 0 && hour < 24 &&
                     minute >= 0 && minute < 60 && second >= 0 && second < 60;
  return valid ? stamp : std::string();
}

// Gives the local time in the fixed-width form of NormalTimeStamp, for example "2026-03-05
// 07:04:09", so that the two can be compared as text; the padding zeros are needed for that.
std::string LocalTimeStamp() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%04u-%02u-%02u %02u:%02u:%02u", local.wYear, local.wMonth, local.wDay,
                local.wHour, local.wMinute, local.wSecond);
  return stamp;
}

}  // namespace kelo::controller
