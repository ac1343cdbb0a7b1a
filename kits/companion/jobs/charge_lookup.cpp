/*
 * Answers four lookups on one pattern: the UTF-16 request becomes UTF-8, is cut into pieces, and
 * the pieces are bound to queries run through a GuardedQueries that lives for one call. That
 * object gathers the failure bits, which each lookup copies into its answer after its last query.
 * The list lookups carry on past an entry that finds nothing, so the others are still answered.
 */
#include "kits/companion/jobs/charge_lookup.h"

#include "kits/companion/jobs/charge_query.h"
#include "kits/companion/jobs/scan_request.h"
#include "platform/text/code_page.h"

namespace kelo::controller {
namespace {

using kelo::sqlite::ColumnValue;

bool IsOpen(const kelo::sqlite::Database* database) { return database != nullptr && database->IsOpen(); }

// Keeps empty pieces: "a::b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result is never empty.
std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  for (;;) {
    const std::size_t at = text.find(separator);
    pieces.emplace_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

// Before the first `separator`, and what follows it (empty without one).
std::pair<std::string_view, std::string_view> Cut(std::string_view text, char separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return {text, {}};
  return {text.substr(0, at), text.substr(at + 1)};
}

bool IsInteger(std::string_view text) {
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  // At most 18 digits keeps the value below 10^18, inside std::int64_t, so CellNumber reads an
  // accepted id whole.
  if (text.empty() || text.size() > 18) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

LookupAnswer DocumentFiles(const kelo::sqlite::Database* database, std::u16string_view request,
                           std::vector<std::string>& entries, const JobLog& log) {
  LookupAnswer answer;
  // Split would turn an empty request into one empty piece and so add an entry.
  if (request.empty()) return answer;
  const std::size_t first = entries.size();
  for (std::string& piece : Split(text::Utf16ToUtf8(request), ':')) entries.push_back(std::move(piece));
  if (!IsOpen(database)) return answer;
  GuardedQueries queries(*database, log);
  for (std::size_t i = first; i < entries.size(); ++i) {
    const auto [tag, id] = Cut(entries[i], '\x03');
    std::optional<QueryRow> row;
    if (tag == "FMT_KELO") {
      row = queries.FirstRow("EGD1: ", "SELECT ProcPDFFile FROM tblProcess WHERE ProcKeloID=?1;",
                             {ColumnValue(std::string(id))});
    } else if (tag == "FMT_ORLAN") {
      row = queries.FirstRow("EGD1: ", "SELECT ProcPDFFile,ProcKeloID FROM tblProcess WHERE ProcID=?1;",
                             {ColumnValue(std::string(id))});
    }
    // An unknown tag, a missing record and a failed query all end here; of these only the failed
    // query also sets a status bit.
    if (!row) {
      answer.result = 1;
      continue;
    }
    // `tag` and `id` are views into this entry, so they must not be read once the append may have
    // moved its text.
    for (const std::string& cell : *row) entries[i] += "#" + cell;
  }
  answer.status_bits = queries.status_bits();
  return answer;
}

LookupAnswer MaterialTexts(const kelo::sqlite::Database* database, std::u16string_view request,
                           std::vector<std::string>& texts, const JobLog& log) {
  LookupAnswer answer;
  const std::string text = text::Utf16ToUtf8(request);
  const std::size_t last = text.rfind(':');
  // Only the text before the last ":" is read: "12:15:" gives 12 and 15, but "12:15" gives just
  // 12.
  if (last == std::string::npos || last == 0 || !IsOpen(database)) return answer;
  GuardedQueries queries(*database, log);
  for (const std::string& id : Split(std::string_view(text).substr(0, last), ':')) {
    if (!IsInteger(id)) continue;
    const auto row = queries.FirstRow(
        "EGM1: ",
        "SELECT MatDescription,ManufacturerName FROM tblMaterial INNER JOIN tblMaterialManufacturer"
        " ON tblMaterial.fkManufacturerID=tblMaterialManufacturer.ManufacturerID WHERE tblMaterial.MatID=?1;",
        {ColumnValue(CellNumber(id))});
    if (row) texts.push_back((*row)[0] + ", " + (*row)[1]);
  }
  answer.status_bits = queries.status_bits();
  return answer;
}

LookupAnswer ChargeDocumentFile(const kelo::sqlite::Database* database, std::u16string_view request,
                                std::string& file, const JobLog& log) {
  LookupAnswer answer;
  if (!IsOpen(database)) return answer;
  GuardedQueries queries(*database, log);
  // Rows, not FirstRow, because FirstRow gives nullopt both for a failure and for no match; here a
  // failure leaves `file` untouched and only an empty result writes "NOT_FOUND".
  const auto rows = queries.Rows("EPD1: ", "SELECT ProcPDFFile FROM tblProcess WHERE ProcKeloID=?1;",
                                 {ColumnValue(text::Utf16ToUtf8(request.substr(0, kChargeNumberLength)))});
  answer.status_bits = queries.status_bits();
  if (!rows) return answer;
  if (rows->empty()) {
    file += "NOT_FOUND";
    answer.result = 1;
  } else {
    file = rows->front()[0];
  }
  return answer;
}

HistoryPatient FindHistoryPatient(const kelo::sqlite::Database* database, std::u16string_view request,
                                  const JobLog& log) {
  HistoryPatient patient;
  const std::string text = text::Utf16ToUtf8(request);
  // Each cut works on what the one before left: "PAR:A,B:C:D" gives the names "A,B:C:D", then "A"
  // and "B:C:D", then "B" and "C:D", and the birthday "C".
  const auto [mode, names] = Cut(text, ':');
  const auto [last_name, after_last] = Cut(names, ',');
  const auto [first_name, rest] = Cut(after_last, ':');
  const std::string_view birthday = Cut(rest, ':').first;
  patient.rest = std::string(rest);
  if (IsOpen(database)) {
    GuardedQueries queries(*database, log);
    const auto rows = queries.Rows(
        "EBH1: ", "SELECT PatID FROM tblPatients WHERE PatNachname=?1 AND PatVorname=?2 AND PatBirthday=?3;",
        {ColumnValue(std::string(last_name)), ColumnValue(std::string(first_name)),
         ColumnValue(std::string(birthday))});
    patient.answer.status_bits = queries.status_bits();
    if (!rows) patient.answer.result = 1;
    if (rows && rows->empty()) patient.reply += "NOT_FOUND";
    if (rows && !rows->empty()) patient.id = CellNumber(rows->front()[0]);
  }
  // A closed database, a failed query, no match and a negative id all meet here. The bit is ORed
  // in so that a statement-failed bit copied above survives.
  if (!patient.id || *patient.id < 0) {
    patient.id.reset();
    patient.answer.status_bits |= kStatusPatientMissing;
    log("Exception when querying the charge number history: Patient not found\n");
  }
  return patient;
}

}  // namespace kelo::controller
