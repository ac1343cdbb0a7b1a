/*
 * Builds the XML release document and the parameter list of the release report's call.
 * ReleaseDocument checks that a given instrument is held by no other, gathers what it holds
 * through recursive reads and writes that as a flat list under it; one shared set of seen ids
 * keeps an instrument from being listed twice. Database errors are logged and leave out what could
 * not be read, so a document comes back in any case.
 */
#include "kits/companion/erp/erp_release.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <set>

#include "kits/companion/codes/code128.h"

namespace kelo::controller::erp {
namespace {

using odbc::OdbcParameter;

// Finds the instrument only when no other holds it; rows of tblInstrContains with a null or empty
// parent do not count as holding.
constexpr char kTopLevelInstrument[] =
    "SELECT InstrID, fkRovuInstID, InstrDurability FROM tblInstruments WHERE InstrID = ?1 AND InstrID NOT IN "
    "(SELECT fkInstrChild FROM tblInstrContains WHERE fkInstrParent IS NOT NULL AND fkInstrParent <> '')";
// Reads one level; deeper ones come from running it again for rows whose InstrHasChildren is 1.
constexpr char kContents[] =
    "SELECT InstrID, fkRovuInstID, InstrDurability, InstrHasChildren FROM tblInstruments INNER JOIN tblInstrContains "
    "ON InstrID = fkInstrChild WHERE fkInstrParent = ?1";
// The report's texts fit its columns.
constexpr std::size_t kReportText = 4096;
constexpr std::size_t kDocumentText = 1u << 24;

struct Product {
  std::int64_t id = 0;
  std::int64_t erp_id = 0;
  std::int64_t durability = 0;
};

// A column not stored as an integer is read from its text up to the first character that is no
// digit: "12x" gives 12, "x" gives 0.
std::int64_t IntegerOf(const kelo::sqlite::Statement& row, int column) {
  const kelo::sqlite::ColumnValue value = row.Column(column);
  if (value.kind() == kelo::sqlite::ColumnValue::Kind::kInteger) return value.integer();
  std::int64_t number = 0;
  const std::string text = row.ColumnText(column);
  std::from_chars(text.data(), text.data() + text.size(), number);
  return number;
}

void Fail(const kelo::sqlite::Database& database, const char* step, const ErpLog& log) {
  const kelo::sqlite::Outcome outcome = database.LastOutcome();
  if (log) log(std::string(step) + ": " + std::to_string(outcome.code) + ":" + outcome.message, ErpFault::kDatabase);
}

// The value attribute stays empty when a number is outside the pair's range or no code can be
// made; the element is written all the same. An element left open belongs to an instrument with
// contents, and ReleaseDocument writes its end tag.
std::string ProductElement(std::uint32_t process_id, const Product& product, bool closed) {
  Code128 code;
  std::string value;
  if (process_id <= Code128::kMaxPairNumber && product.id >= 0 && product.id <= Code128::kMaxPairNumber &&
      !code.MakePair('C', process_id, static_cast<std::uint32_t>(product.id)).empty())
    value = std::string(code.digit_text());
  return "<MedProd id='" + std::to_string(product.erp_id) + "' value='" + value + "' expires='" +
         std::to_string(product.durability) + "'" + (closed ? " />\n" : ">\n");
}

// Everything the instrument holds, depth first, each instrument once.
void CollectContents(const kelo::sqlite::Database& database, std::int64_t parent, std::set<std::int64_t>& seen,
                     std::vector<Product>& contents, const ErpLog& log) {
  std::optional<kelo::sqlite::Statement> read = database.Prepare(kContents);
  if (!read || !read->BindInt64(1, parent)) {
    Fail(database, "EMT1", log);
    return;
  }
  std::vector<std::pair<Product, bool>> rows;
  kelo::sqlite::Statement::StepResult step = read->Step();
  for (; step == kelo::sqlite::Statement::StepResult::kRow; step = read->Step())
    rows.push_back({{IntegerOf(*read, 0), IntegerOf(*read, 1), IntegerOf(*read, 2)}, IntegerOf(*read, 3) == 1});
  if (step == kelo::sqlite::Statement::StepResult::kError) Fail(database, "EMT1", log);
  // The rows are in memory and the statement is ended before the recursion, so a deeply nested set
  // does not hold one open read per level.
  read.reset();
  for (const auto& [product, has_children] : rows) {
    // The insert fails for an id already listed. This keeps an instrument held in two places from
    // being repeated and ends the recursion when instruments hold each other.
    if (!seen.insert(product.id).second) continue;
    contents.push_back(product);
    if (has_children) CollectContents(database, product.id, seen, contents, log);
  }
}

std::optional<Product> TopLevel(const kelo::sqlite::Database& database, std::int64_t id, const ErpLog& log) {
  std::optional<kelo::sqlite::Statement> read = database.Prepare(kTopLevelInstrument);
  if (!read || !read->BindInt64(1, id)) {
    Fail(database, "ESD12", log);
    return std::nullopt;
  }
  const kelo::sqlite::Statement::StepResult step = read->Step();
  if (step == kelo::sqlite::Statement::StepResult::kError) Fail(database, "ESD12", log);
  if (step != kelo::sqlite::Statement::StepResult::kRow) return std::nullopt;
  return Product{IntegerOf(*read, 0), IntegerOf(*read, 1), IntegerOf(*read, 2)};
}

std::string WithoutDashes(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '-'), text.end());
  return text;
}

std::optional<std::int64_t> NumberOf(const std::string& text) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

}  // namespace

std::string ReleaseDocument(const kelo::sqlite::Database* database, std::uint32_t process_id,
                            const std::vector<std::int64_t>& instrument_ids, const ErpLog& log) {
  std::string document = "<ReleaseData>";
  std::set<std::int64_t> seen;
  // Without a database the loop runs over an empty list, and the document is the bare outer
  // element.
  for (const std::int64_t id : database != nullptr ? instrument_ids : std::vector<std::int64_t>()) {
    if (seen.count(id) != 0) continue;
    const std::optional<Product> top = TopLevel(*database, id, log);
    if (!top) continue;
    seen.insert(id);
    std::vector<Product> contents;
    CollectContents(*database, id, seen, contents, log);
    // The contents are gathered first because the opening element must know whether it closes
    // itself. When 5 holds 8 and 8 holds 9, element 5 is left open, 8 and 9 follow side by side,
    // and then comes the end tag.
    document += ProductElement(process_id, *top, contents.empty());
    if (contents.empty()) continue;
    for (const Product& product : contents) document += ProductElement(process_id, product, true);
    document += "</MedProd>";
  }
  return document + "</ReleaseData>";
}

std::string ReportDocumentPath(const std::string& record_folder, const std::string& pdf_file) {
  std::string lowered = pdf_file;
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Lowering keeps the length, so the position found fits the original text. Folder "R:\kelo" and
  // file "C:\old\Records\7\a.pdf" give "R:\kelo\Records\7\a.pdf"; without "\records" in the file
  // the folder alone is returned.
  const std::size_t at = lowered.find("\\records");
  return at == std::string::npos ? record_folder : record_folder + pdf_file.substr(at);
}

std::vector<OdbcParameter> ReleaseReportParameters(const ReleaseReport& report) {
  // The order is that of the fourteen markers in kReleaseCall. A text that is not wholly a number,
  // such as "12x" or an empty one, goes in as null.
  return {OdbcParameter::Integer(std::nullopt),
          OdbcParameter::Integer(NumberOf(report.process_id)),
          OdbcParameter::Integer(report.erp_device_id),
          OdbcParameter::Text(ReportDocumentPath(report.record_folder, report.pdf_file), kReportText),
          OdbcParameter::Text(report.kelo_id, kReportText),
          OdbcParameter::Integer(NumberOf(report.outcome)),
          OdbcParameter::Integer(NumberOf(report.clearing)),
          OdbcParameter::Text(report.user, kReportText),
          OdbcParameter::Text(WithoutDashes(report.start), kReportText),
          OdbcParameter::Text(WithoutDashes(report.end), kReportText),
          OdbcParameter::Text(std::string(), kReportText),
          OdbcParameter::Integer(NumberOf(report.cycle_id)),
          OdbcParameter::Text(WithoutDashes(report.created), kReportText),
          OdbcParameter::Text(report.document, kDocumentText)};
}

}  // namespace kelo::controller::erp
