/*
 * Picks labelled values out of a printed report, one line at a time, and writes them into the
 * caller's ReportValues. The constructor compiles the patterns, Offer tries them in order until
 * one matches, and Store converts the captured text for that field. The table remembers whether
 * the last matching line was an error, so one table must be offered the lines in the order they
 * were printed.
 */
#include "parsers/tuttnauer_bytebus/report_line_table.h"

#include <exception>

#include "platform/oleaut/date.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::tuttnauer {

namespace {

using Field = CReportLineTable::Field;

// Dates are printed day before month (the United Kingdom's order).
constexpr LCID kDateLocale = 2057;

std::string Trimmed(const std::string& text) { return TrimmedText(text); }

// Decimal digits only, within 32 bits.
std::optional<ULONG> BatchOf(const std::string& text) {
  const std::string digits = Trimmed(text);
  // The largest 32-bit value, 4294967295, has ten digits. Ten digits also fit the 64-bit sum
  // without overflow, so the range can be checked after the loop.
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  unsigned long long value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<ULONG>(value);
}

std::optional<COleDateTime> DateOf(const std::string& text) {
  const std::u16string wide = kelo::text::ToUtf16(Trimmed(text));
  DATE date = 0;
  if (wide.empty() || FAILED(VarDateFromStr(wide.c_str(), kDateLocale, 0, &date))) return std::nullopt;
  return COleDateTime(date);
}

// A batch or date that cannot be read keeps the value stored before, while the text fields are
// overwritten even by an empty text. The order of lines counts for succeeded: a serial number sets
// it and a later error clears it.
void Store(Field field, const std::string& text, ReportValues& values) {
  switch (field) {
    case Field::kSerial:
      values.serial = Trimmed(text);
      values.succeeded = true;
      break;
    case Field::kProgram: values.program = Trimmed(text); break;
    case Field::kBatch:
      if (auto batch = BatchOf(text)) values.batch = batch;
      break;
    case Field::kStart:
      if (auto date = DateOf(text)) values.start = date;
      break;
    case Field::kEnd:
      if (auto date = DateOf(text)) values.end = date;
      break;
    case Field::kResult: values.result = Trimmed(text); break;
    case Field::kError:
      values.error = Trimmed(text);
      values.succeeded = false;
      break;
    case Field::kRule: break;
  }
}

}  // namespace

// Labels are in non-capturing groups, so group 1 is the value after the colon. An error line
// matches only if its value starts with F. The list is built once and shared by all tables.
const std::vector<CReportLineTable::RowSpec>& CReportLineTable::Rows() {
  static const std::vector<RowSpec> rows = {
      {R"(^\s*(?:Seriennummer|Serienumber|Serial number|N° série|Serienummer|n\. di serie|Sarjanumero|Número série|Nr\. de série|N°serie)\s*:\s*(.*)$)",
       Field::kSerial},
      {R"(^\s*(?:Programme|Programma|Programm|Programa|Program|Ohjelma)\s*:\s*(.*)$)", Field::kProgram},
      {R"(^\s*(?:Chargennummer|Batch number|Batch No.|Numéro de charge|Chargenummer|Numero di carico|Täyttönro|Carga n°\.|Batchnummer|Last nummer|N° cargas)\s*:\s*(.*)$)",
       Field::kBatch},
      {R"(^\s*(?:Anfang|Start|Début|Inizio|Aloitus|Início|Inicio)\s*:\s*(.*)$)", Field::kStart},
      {R"(^\s*(?:Ende|Stopp|Stop|Fine|Fin|Einde|Slut|Lopetus|Fim)\s*:\s*(.*)$)", Field::kEnd},
      {R"(^\s*(?:Ergebnis|Resultaat|Resultat|Resultado|Result|Résultat|Esito|Tulos)\s*:\s*(.*)$)", Field::kResult},
      {R"(^\s*(?:Fehlercode|Error code|Code anom\.|Foutcode|Cod\. errore|Fejlkode|Virhekoodi|Feilkode|Código erro|Felkod|Cód\.anom\.)\s*:\s*(F\d*.*)$)",
       Field::kError},
      {R"(^={39}.*$)", Field::kRule},
  };
  return rows;
}

CReportLineTable::CReportLineTable() {
  for (const RowSpec& spec : Rows()) {
    try {
      // The patterns are UTF-8 in the source and are converted to match the single-byte text of
      // the lines. One that does not compile is noted with its reason, and the other rows keep
      // working.
      rows_.push_back({AnsiRegex(kelo::text::Utf8ToAnsi(spec.pattern)), spec.field});
    } catch (const std::exception& e) {
      rejected_.push_back(std::string(spec.pattern) + ": " + e.what());
    }
  }
}

bool CReportLineTable::Offer(const std::string& line, ReportValues& values) {
  for (const Row& row : rows_) {
    boost::match_results<std::string::const_iterator> match;
    bool found = false;
    try {
      found = boost::regex_search(line, match, row.expression);
    } catch (const std::exception&) {
      found = false;  // too complex a match counts as none
    }
    if (!found) continue;
    // The rule row has no group, so it stores nothing, but its match still clears the error state
    // below.
    if (match.size() > 1 && match[1].matched) Store(row.field, match[1].str(), values);
    after_error_ = row.field == Field::kError;
    return true;
  }
  // After "Error code: F12", an unmatched "Door open" goes to error_more. Blank lines are skipped,
  // a further text line replaces the earlier one, and the next matching line ends this. Such lines
  // still return false.
  if (after_error_) {
    const std::string more = Trimmed(line);
    if (!more.empty()) values.error_more = more;
  }
  return false;
}

}  // namespace kelo::parsers::tuttnauer
