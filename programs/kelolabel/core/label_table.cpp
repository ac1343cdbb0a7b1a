/*
 * Makes the job table, fills it from an XML label job and reads the label rolls of an XML
 * catalogue. The column lists drive the first two steps: they give the CREATE statement, the
 * element names taken as values and the columns of the INSERT. LabelJobWalk only gathers rows in
 * memory; ImportLabelJob hands them to InsertRow once parsing has finished, so a document that
 * breaks off halfway leaves the table untouched. CreateLabelTable has to run first, on the same
 * database and with the same mode. CatalogueWalk needs no database and turns a roll into one text
 * that ParseLabelSize can split again.
 */
#include "programs/kelolabel/core/label_table.h"

#include <charconv>
#include <optional>
#include <utility>

#include "platform/corelib/xml/xml_stream_parser.h"

namespace kelo::label {
namespace {

// The order counts twice: it is the order of the table's columns and the order in which a row's
// values are bound. A column put in the middle shifts the values after it.
constexpr LabelColumn kReleaseColumns[] = {
    {"MedDevice", 0}, {"Serial", 0},   {"Program", 0}, {"User", 0},       {"RelDate", 0},
    {"ExpDays", 180}, {"Count", 1},    {"BarCode", 0}, {"KeloCharge", 0}, {"MedProdName", 0},
};
constexpr LabelColumn kStockOutColumns[] = {{"BezHrst", 0}, {"TKZ", 0}, {"VAN", 0}, {"Serial", 0}, {"BarCode", 0}};
constexpr LabelColumn kPackColumns[] = {{"User", 0},     {"ExpDays", 180}, {"Count", 1},
                                        {"PackDate", 0}, {"BarCode", 0},   {"MedProdName", 0}};

std::string Failure(const char* prefix, const sqlite::Outcome& outcome) {
  return prefix + std::to_string(outcome.primary()) + ":" + outcome.message;
}

// The whole text has to be the number: "180" gives 180, while "180 ", "12a", an empty text or a
// value too large for int gives nullopt.
std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

struct Value {
  const LabelColumn* column;
  std::string text;
};
using Row = std::vector<Value>;

// Collects the entries of a label job while the parser walks it: depth 1
// the root, 2 the job, 3 the entries, 4 their values.
class LabelJobWalk : public kelo::xmlsp::Parser {
 public:
  explicit LabelJobWalk(std::span<const LabelColumn> columns) : columns_(columns) {}

  // A well-formed job without a single entry is not framed, so its import counts as not read.
  bool framed() const { return first_label_seen_; }
  std::vector<Row>& rows() { return rows_; }

  bool OnTagOpen(const std::string& name, const Attributes&) override {
    const std::size_t depth = GetDepth();
    if (depth == 1 && name != "OrlanData") return Refuse();
    // exchange returns the old flag, so only the first element at depth 2 is judged: it has to be
    // LabelJob or the parse is refused. Later siblings leave in_job_ false and are passed over
    // whatever their name.
    if (depth == 2) in_job_ = !std::exchange(job_seen_, true) && (name == "LabelJob" || Refuse());
    if (depth == 3 && in_job_) OpenEntry(name);
    if (depth == 4 && in_job_) value_ = ColumnOf(name);
    return true;
  }
  bool OnText(const std::string& text) override {
    // Text may come in several pieces and from elements nested inside the value, so it is
    // appended.
    if (value_ != nullptr && GetDepth() >= 4) text_ += text;
    return true;
  }
  bool OnTagClose(const std::string&) override {
    // A value joins its row when its element closes, even with no text, so an empty Count still
    // holds its position and later takes the default. Elements that name no column leave value_
    // null and take up no position.
    if (GetDepth() == 4 && value_ != nullptr) {
      rows_.back().push_back({value_, std::move(text_)});
      text_.clear();
      value_ = nullptr;
    }
    if (GetDepth() == 2) in_job_ = false;
    return true;
  }

 private:
  bool Refuse() {
    RaiseError(13, "not a label job");
    return false;
  }
  void OpenEntry(const std::string& name) {
    // Only the first entry has to be called Label; later entries start a row under any name.
    if (!first_label_seen_ && name != "Label") {
      Refuse();
      return;
    }
    first_label_seen_ = true;
    rows_.emplace_back();
  }
  const LabelColumn* ColumnOf(const std::string& name) const {
    for (const LabelColumn& column : columns_) {
      if (name == column.name) return &column;
    }
    return nullptr;
  }

  std::span<const LabelColumn> columns_;
  bool job_seen_ = false;
  bool in_job_ = false;
  bool first_label_seen_ = false;
  const LabelColumn* value_ = nullptr;
  std::string text_;
  std::vector<Row> rows_;
};

// "INSERT INTO OrlanData(<all columns>) VALUES(?, ...)" with one
// placeholder per value given: values meet columns by position, and a row
// of the wrong length is refused by the database with its own message.
std::string InsertStatement(std::span<const LabelColumn> columns, std::size_t values) {
  std::string sql = "INSERT INTO OrlanData(";
  for (std::size_t i = 0; i < columns.size(); ++i) sql += std::string(i == 0 ? "" : ", ") + columns[i].name;
  sql += ") VALUES(";
  // Four values for the five stock-out columns end in "VALUES(?, ?, ?, ?)", which SQLite rejects
  // when the statement is prepared.
  for (std::size_t i = 0; i < values; ++i) sql += i == 0 ? "?" : ", ?";
  return sql + ")";
}

// A number column given an empty or non-numeric text takes its default.
bool BindValue(sqlite::Statement& statement, int index, const LabelColumn* column, const Value& value,
               std::size_t row, std::vector<std::string>& log) {
  if (column == nullptr || column->number_default == 0) return statement.BindText(index, value.text);
  if (const std::optional<int> number = WholeNumber(value.text)) return statement.BindInt64(index, *number);
  // Labels are counted from 1 over all entries of the job, skipped ones included, so the number
  // points to the entry's place in the document.
  log.push_back("label " + std::to_string(row + 1) + ": " + column->name + " \"" + value.text + "\" is no number, " +
                std::to_string(column->number_default) + " taken");
  return statement.BindInt64(index, column->number_default);
}

// The statement is prepared anew for each row because its placeholders follow the row's own value
// count. A refused row adds one error and the import goes on with the next.
void InsertRow(const sqlite::Database& database, std::span<const LabelColumn> columns, const Row& row,
               std::size_t index, LabelImport& import) {
  sqlite::Outcome failure;
  std::optional<sqlite::Statement> statement = database.Prepare(InsertStatement(columns, row.size()), failure);
  bool bound = statement.has_value();
  // Values meet the columns by position, as the job's writers promise.
  for (std::size_t i = 0; bound && i < row.size(); ++i) {
    const LabelColumn* column = i < columns.size() ? &columns[i] : nullptr;
    // SQLite numbers its parameters from 1, hence i + 1.
    bound = BindValue(*statement, static_cast<int>(i + 1), column, row[i], index, import.log);
  }
  if (bound && statement->Step() == sqlite::Statement::StepResult::kDone) {
    ++import.rows;
    return;
  }
  // Prepare fills in the failure itself. If a statement exists, binding or stepping failed
  // instead, and the cause has to be fetched from the database before anything else runs on it.
  if (statement) failure = database.LastOutcome();
  import.errors.push_back(Failure("Can't process label data: ", failure));
}

// Reads the label rolls of the catalogue: depth 1 the root, 2 a roll, 3
// its description and size.
class CatalogueWalk : public kelo::xmlsp::Parser {
 public:
  bool complete() const { return complete_; }
  std::vector<std::string>& entries() { return entries_; }

  bool OnTagOpen(const std::string& name, const Attributes& attributes) override {
    const std::size_t depth = GetDepth();
    if (depth == 1 && name != "KeloOrderData") return Stop();
    if (depth == 2) OpenRoll(name, attributes);
    if (depth == 3 && in_roll_) OpenPart(name, attributes);
    return true;
  }
  bool OnText(const std::string& text) override {
    if (in_description_) description_ += text;
    return true;
  }
  bool OnTagClose(const std::string&) override {
    const std::size_t depth = GetDepth();
    if (depth == 3) in_description_ = false;
    // The entry is put together when the roll closes, so size and description may come in either
    // order. Width 50, height 30, nr 123 and description Foil give "50*30#Art.: 123, Foil".
    if (depth == 2 && in_roll_) {
      entries_.push_back(std::to_string(width_) + "*" + std::to_string(height_) + "#Art.: " + number_ + ", " +
                         description_);
      in_roll_ = false;
    }
    // Set only when the root closes, so a catalogue cut short does not count as complete.
    if (depth == 1) complete_ = true;
    return true;
  }

 private:
  bool Stop() {
    RaiseError(13, "not a label catalogue");
    return false;
  }
  void OpenRoll(const std::string& name, const Attributes& attributes) {
    in_roll_ = name == "label";
    if (!in_roll_) return;
    const auto number = attributes.find("nr");
    if (number == attributes.end()) {
      Stop();
      return;
    }
    number_ = number->second;
    description_.clear();
    // The walk keeps one set of roll fields, so they are cleared here; otherwise a roll without a
    // size or description would show those of the roll before it.
    width_ = height_ = 0;
  }
  void OpenPart(const std::string& name, const Attributes& attributes) {
    in_description_ = name == "short_Description";
    if (name != "size") return;
    const auto width = attributes.find("width");
    const auto height = attributes.find("height");
    if (width == attributes.end() || height == attributes.end()) {
      Stop();
      return;
    }
    // A missing attribute refuses the catalogue, but one that is no number only becomes 0.
    // ParseLabelSize later turns down an entry with a zero side.
    width_ = WholeNumber(width->second).value_or(0);
    height_ = WholeNumber(height->second).value_or(0);
  }

  bool complete_ = false;
  bool in_roll_ = false;
  bool in_description_ = false;
  std::string number_;
  std::string description_;
  int width_ = 0;
  int height_ = 0;
  std::vector<std::string> entries_;
};

// Both the job and the catalogue are parsed with these options, so a change here affects both
// readers.
kelo::xmlsp::Parser::Options JobOptions() {
  kelo::xmlsp::Parser::Options options;
  options.ApostropheQuotes = true;
  options.BlanksAroundEquals = true;
  return options;
}

}  // namespace

std::span<const LabelColumn> LabelColumns(LabelMode mode) {
  switch (mode) {
    case LabelMode::kRelease: return kReleaseColumns;
    case LabelMode::kStockOut: return kStockOutColumns;
    case LabelMode::kPack: return kPackColumns;
    case LabelMode::kDirect: break;
  }
  return {};
}

std::string CreateLabelTable(const sqlite::Database& database, LabelMode mode) {
  if (!database.IsOpen() || LabelColumns(mode).empty()) return {};
  std::string sql = "CREATE TABLE OrlanData(LabelID INTEGER PRIMARY KEY AUTOINCREMENT";
  for (const LabelColumn& column : LabelColumns(mode)) {
    sql += std::string(", ") + column.name;
    // ExpDays becomes "ExpDays INTEGER DEFAULT 180" and Serial becomes "Serial TEXT". The names
    // come from the fixed lists above, so they can be joined into the statement.
    sql += column.number_default == 0 ? " TEXT" : " INTEGER DEFAULT " + std::to_string(column.number_default);
  }
  // The statement has no IF NOT EXISTS: a second call on the same database returns SQLite's
  // message.
  const sqlite::Outcome outcome = database.Run(sql + ")");
  return outcome.ok() ? std::string() : Failure("Can't init label data: ", outcome);
}

LabelImport ImportLabelJob(std::string_view document, LabelMode mode, const sqlite::Database& database) {
  LabelImport import;
  const std::span<const LabelColumn> columns = LabelColumns(mode);
  if (columns.empty() || document.size() > kMaxLabelDocumentBytes) return import;
  LabelJobWalk walk(columns);
  walk.SetOptions(JobOptions());
  if (!walk.Begin() || !walk.Parse(document) || !walk.Finish() || !walk.framed()) return import;
  import.read = true;
  for (std::size_t i = 0; i < walk.rows().size(); ++i) {
    const Row& row = walk.rows()[i];
    // A row without values would produce "VALUES()", which is not valid SQL, so it is logged
    // instead of being tried.
    if (row.empty()) {
      import.log.push_back("label " + std::to_string(i + 1) + " has no value of its mode: skipped");
      continue;
    }
    InsertRow(database, columns, row, i, import);
  }
  return import;
}

LabelCatalogue ReadLabelCatalogue(std::string_view document) {
  LabelCatalogue catalogue;
  if (document.size() > kMaxLabelDocumentBytes) return catalogue;
  CatalogueWalk walk;
  walk.SetOptions(JobOptions());
  catalogue.read = walk.Begin() && walk.Parse(document) && walk.Finish() && walk.complete();
  // Entries gathered before a failure are handed over too, so the caller has to look at read
  // first.
  catalogue.entries = std::move(walk.entries());
  return catalogue;
}

}  // namespace kelo::label
