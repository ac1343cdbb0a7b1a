/*
 * Turns the queued text of a GDT client's assignment into the patient file. ExportDocuments splits
 * the text into charges, patient and materials, adds what the database knows of the charges and
 * materials, and hands the collected record to WriteGdtFile. Lookup failures gather as status bits
 * and do not keep the writer from being called; an empty folder setting does. In portal mode the
 * charge entries skip the database and, once the file is written, are passed on as downloads.
 */
#include "programs/kelocontroller/assign/gdt_export.h"

#include "programs/kelocontroller/assign/assignment.h"
#include "programs/kelocontroller/assign/statements.h"
#include "platform/text/code_page.h"

namespace kelo::controller::assign {
namespace {

using Value = kelo::sqlite::ColumnValue;

constexpr char kPatientSeparator = '\x02';
constexpr char kMaterialSeparator = '\x14';

// The day as "dd.mm.yyyy" read by its separators, so that "1.2.1970"
// keeps its month; empty stays empty.
std::string PaddedBirthDate(const std::string& birthday) {
  if (birthday.empty()) return {};
  const std::string date = BirthdayDate(birthday);
  // The offsets rely on the "yyyy-mm-dd" form: "1.2.1970" arrives as "1970-02-01" and leaves as
  // "01.02.1970". A result shorter than eight characters would make substr throw.
  return date.substr(8, 2) + "." + date.substr(5, 2) + "." + date.substr(0, 4);
}

// Fields are taken by position, so their order must match GdtPatient's members. Missing fields
// become empty and surplus ones are ignored.
GdtPatient PatientOf(const std::vector<std::string>& fields) {
  auto field = [&fields](std::size_t index) { return index < fields.size() ? fields[index] : std::string(); };
  return GdtPatient{field(0), field(1), PaddedBirthDate(field(2)), field(3), field(4), field(5)};
}

// The document and, for the assignment system's entries, the charge of
// one entry; false when the set holds no such record. A query that fails
// is logged and marked, not counted as a missing record.
bool FindDocument(const kelo::sqlite::Database& database, std::string& entry, GdtLookup& lookup,
                  const AssignLog& log) {
  const std::size_t separator = entry.find('\x03');
  const std::string tag = entry.substr(0, separator);
  const std::string id = separator == std::string::npos ? std::string() : entry.substr(separator + 1);
  // The two tags use different keys: "FMT_ORLAN" carries a ProcID and must fetch its charge, while
  // the id of "FMT_KELO" is the charge itself.
  const bool orlan = tag == "FMT_ORLAN";
  if (!orlan && tag != "FMT_KELO") return false;
  std::vector<Value> row;
  const auto failure =
      QueryFirst(database, "EGD1",
                 orlan ? "SELECT ProcPDFFile, ProcKeloID FROM tblProcess WHERE ProcID = ?1"
                       : "SELECT ProcPDFFile FROM tblProcess WHERE ProcKeloID = ?1",
                 {Value(id)}, row);
  if (failure) {
    lookup.status_bits |= kStatusStatementFailed;
    log(failure->Line() + "\n");
    // Answering true leaves `found` alone, so the caller does not also report a missing record;
    // the entry stays without its "#" parts.
    return true;
  }
  if (row.empty()) return false;
  // DocumentOf takes the path after the first "#" and, for "FMT_ORLAN", the charge after the last,
  // so the path must be appended first.
  entry += "#" + TextOf(row[0]);
  if (orlan) entry += "#" + TextOf(row[1]);
  return true;
}

}  // namespace

std::vector<std::string> GdtPieces(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
    pieces.emplace_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  // The rest after the last separator is a piece too: "a::b" gives "a", "" and "b", and "a:" gives
  // "a" and "". Keeping empty pieces holds the patient's fields in their places.
  pieces.emplace_back(text);
  return pieces;
}

GdtExportText ReadGdtExportText(std::string_view text) {
  GdtExportText read;
  const std::size_t patient = text.find(kPatientSeparator);
  // The materials follow the patient: a U+0014 among the charges is theirs.
  const std::size_t materials = text.find(kMaterialSeparator, patient == std::string_view::npos ? 0 : patient);
  // Without a patient the charges run up to the materials, or to the end of the text if there are
  // none either.
  read.charge_part = std::string(text.substr(0, patient == std::string_view::npos ? materials : patient));
  if (materials != std::string_view::npos) read.material_part = std::string(text.substr(materials + 1));
  if (patient == std::string_view::npos) return read;
  const std::size_t patient_end = materials == std::string_view::npos ? text.size() : materials;
  read.patient = PatientOf(GdtPieces(text.substr(patient + 1, patient_end - patient - 1), kPatientSeparator));
  return read;
}

GdtLookup ChargeDocuments(const kelo::sqlite::Database* database, std::string_view charge_part, const AssignLog& log) {
  GdtLookup lookup;
  if (charge_part.empty()) return lookup;
  lookup.entries = GdtPieces(charge_part, ':');
  if (database == nullptr) return lookup;
  for (std::string& entry : lookup.entries) {
    // A missing record does not end the loop, so later entries still get their documents.
    if (!FindDocument(*database, entry, lookup, log)) lookup.found = false;
  }
  return lookup;
}

GdtLookup MaterialNames(const kelo::sqlite::Database* database, std::string_view material_part, const AssignLog& log) {
  GdtLookup lookup;
  const std::size_t last = material_part.rfind(':');
  if (last == std::string_view::npos || last == 0 || database == nullptr) return lookup;
  // Cutting at the last ":" drops whatever follows it: "12:15:" yields 12 and 15, whereas "12"
  // without a colon yields nothing.
  for (const std::string& id : GdtPieces(material_part.substr(0, last), ':')) {
    // The id is bound as a number; one that is none names no material.
    if (!IsWholeNumber(id)) continue;
    std::vector<Value> row;
    const auto failure = QueryFirst(*database, "EGM1",
                                    "SELECT MatDescription, ManufacturerName FROM tblMaterial JOIN"
                                    " tblMaterialManufacturer ON tblMaterial.fkManufacturerID ="
                                    " tblMaterialManufacturer.ManufacturerID WHERE tblMaterial.MatID = ?1",
                                    {Value(LeadingNumber(id))}, row);
    if (failure) {
      lookup.status_bits |= kStatusStatementFailed;
      log(failure->Line() + "\n");
      continue;
    }
    // An id without a row, which includes a material whose manufacturer is missing from the join,
    // is left out without a status bit.
    if (!row.empty()) lookup.entries.push_back(TextOf(row[0]) + ", " + TextOf(row[1]));
  }
  return lookup;
}

GdtExportOutcome ExportDocuments(const GdtExportContext& context, std::u16string_view request) {
  const GdtExportText read = ReadGdtExportText(text::Utf16ToUtf8(request));
  GdtExportOutcome outcome;
  GdtExport gdt;
  gdt.patient = read.patient;
  if (context.portal_mode) {
    gdt.documents = GdtPieces(read.charge_part, kPortalSeparator);
  } else {
    GdtLookup documents = ChargeDocuments(context.database, read.charge_part, context.log);
    outcome.status_bits |= documents.status_bits;
    if (!documents.found) {
      outcome.status_bits |= kStatusStatementFailed;
      context.log("Database error1: Unable to get GDT data!\n");
    }
    gdt.documents = std::move(documents.entries);
  }
  GdtLookup materials = MaterialNames(context.database, read.material_part, context.log);
  outcome.status_bits |= materials.status_bits;
  gdt.materials = std::move(materials.entries);
  if (context.gdt_path.empty()) {
    outcome.status_bits |= kStatusGdtPathMissing;
    context.log("Error: GDT path not set!\n");
    return outcome;
  }
  gdt.folder = context.gdt_path;
  gdt.prefix = context.gdt_prefix;
  // PlaceRecord counts up from this number when a name is taken. Stamp 1700000000 covers
  // 1700000000001 to 1700000001000, just short of the next second's first name.
  gdt.file_time = context.stamp + "001";
  gdt.stamp = context.stamp;
  gdt.portal_mode = context.portal_mode;
  gdt.copy_documents = context.copy_documents && !context.portal_mode;
  if (context.portal_mode) gdt.name_stem = context.stamp;
  const GdtOutcome written = WriteGdtFile(gdt, context.log);
  outcome.status_bits |= written.status_bits;
  outcome.file = written.file;
  // The entries may be moved out only here, after WriteGdtFile has read them.
  if (context.portal_mode && written.file) outcome.downloads = std::move(gdt.documents);
  return outcome;
}

}  // namespace kelo::controller::assign
