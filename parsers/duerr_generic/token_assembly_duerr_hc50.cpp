/*
 * Turns the walked JSON of a reply into tokens by tracking the names of the open containers and
 * filing leaf values under their joined path. Opening a status or report section empties its map,
 * the leaves fill it, and closing the section acts on what was gathered. A status first checks its
 * batch number and then gives a sample. A report leaves its end result in a field that is read
 * again when the PDF is whole, so the report has to come before the last PDF piece for the record
 * to count as succeeded. The PDF object and the batch number outlive single replies.
 */
#include "parsers/duerr_generic/token_assembly_duerr_hc50.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "parsers/duerr_generic/duerr_texts.h"
#include "parsers/duerr_generic/parser_strings.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_value.h"
#include "parsers/framework/token_value_kind.h"
#include "parsers/value_maps/token_value_sensor_float.h"
#include "platform/oleaut/date.h"
#include "platform/sys/clock.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::duerr {

using kelo::corelib::MakeManaged;

namespace {

// The section is held as an int because the enum it is cast to is private to the class. The
// numbers must match that enum, for instance 5 for kStatus.
struct SectionName {
  const char* name;
  int section;
};
constexpr SectionName kSections[] = {
    {"KeloDataDeviceInfo", 1}, {"KeloDataAlarms", 2}, {"KeloDataReport", 3},
    {"KeloDataReportList", 4}, {"KeloDataStatus", 5}, {"KeloDataReportPdf", 6},
};

struct NamedText {
  const char* name;
  UINT id;
};
constexpr NamedText kPrograms[] = {
    {"PROG_UNIVERSAL_134", 2301},   {"PROG_GENTLE_121", 2302},     {"PROG_PRIONS_134", 2303},
    {"PROG_QUICK_134", 2304},       {"PROG_S_UNIVERSAL_134", 2305}, {"PROG_SOFTPROGRAM_121", 2306},
    {"PROG_PLUS_UNIVERSAL_134", 2307}, {"PROG_EXTRA_DRYING", 2308}, {"PROG_HELIX_134", 2309},
    {"PROG_HELIX_121", 2310},       {"PROG_BOWIEDICKTEST", 2311},  {"PROG_MAINTENANCE", 2312},
    {"PROG_NOTUSED", 2313},         {"PROG_VALVE_TEST", 2314},     {"PROG_VACUUM_TEST", 2315},
};

struct NumberedText {
  long number;
  UINT id;
};
// The phase numbers have gaps (37 is followed by 49), so the table is searched and not indexed.
constexpr NumberedText kStages[] = {
    {17, 2201}, {18, 2202}, {19, 2203}, {20, 2204}, {21, 2205}, {22, 2206}, {23, 2207}, {24, 2208},
    {25, 2209}, {26, 2210}, {27, 2211}, {28, 2212}, {29, 2213}, {30, 2214}, {31, 2215}, {32, 2216},
    {33, 2217}, {34, 2218}, {35, 2219}, {36, 2220}, {37, 2221}, {49, 2222}, {50, 2223}, {51, 2224},
    {52, 2225}, {53, 2226}, {54, 2227}, {65, 2228}, {81, 2229}, {97, 2230},
};

// The longest reply kept while it is open: the report's PDF comes whole in
// one reply.
constexpr std::size_t kMaxReplyBytes = kelo::parsers::kMaxBufferedBytes;

constexpr const char* kDeviceSerial = "KeloDataDeviceInfo|object|sn";
constexpr const char* kStatusLot = "KeloDataStatus|object|lot";
constexpr const char* kStatusProgram = "KeloDataStatus|object|programName";
constexpr const char* kStatusPhase = "KeloDataStatus|object|programPhase";
constexpr const char* kStatusRunning = "KeloDataStatus|object|timeRunning";
constexpr const char* kStatusTemperature = "KeloDataStatus|object|temperature";
constexpr const char* kStatusPressure = "KeloDataStatus|object|pressure";
constexpr const char* kReportProgram = "KeloDataReport|object|programName";
constexpr const char* kReportEndResult = "KeloDataReport|object|programEndResult";
constexpr const char* kReportError = "KeloDataReport|object|error";
// The bar at the end limits the prefix to what lies below pointsTable.
constexpr const char* kReportPoints = "KeloDataReport|object|pointsTable|";
constexpr const char* kPdfPiece = "KeloDataReportPdf|base64List|base64";

// A text shorter than the prefix compares unequal, so it needs no length check of its own.
bool StartsWith(const std::string& text, std::string_view prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// A reading as the device writes it; false for one that is no number.
bool ReadNumber(const std::string& text, double* value) {
  // strtod stops at once on an empty text, with end on the terminator, which the test below would
  // take for a valid 0.
  if (text.empty()) return false;
  char* end = nullptr;
  *value = std::strtod(text.c_str(), &end);
  // The whole text has to be the number: "12.5" passes, "12.5 C" does not. The value is written in
  // both cases, so callers must look at the result first.
  return end != nullptr && *end == '\0';
}

// Local time, not UTC, as an OLE date.
DATE Now() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  DOUBLE date = 0;
  SystemTimeToVariantTime(&local, &date);
  return date;
}

}  // namespace

CTokenAssemblyDuerrHc50::CTokenAssemblyDuerrHc50(CComParser* parser) : CTokenAssemblyJson(parser, kMaxReplyBytes) {}

// OnOpen and OnClose both ask this, so a section is closed by the same test that opened it. An
// object of the same name deeper in the tree gives kNone.
CTokenAssemblyDuerrHc50::Section CTokenAssemblyDuerrHc50::SectionOf(const json::JsonNode& node) {
  // Sections are the members of the wrapping object only.
  if (node.name == nullptr || node.type != json::JSON_OBJECT || node.parent == nullptr ||
      node.parent->parent != nullptr) {
    return kNone;
  }
  for (const SectionName& row : kSections) {
    if (std::strcmp(row.name, node.name) == 0) return static_cast<Section>(row.section);
  }
  return kNone;
}

// Joins the open names and the leaf's own name with bars. Unnamed levels are skipped, so all
// elements of an array share one key: a path of "KeloDataReportPdf", "base64List", "" with the
// name "base64" gives "KeloDataReportPdf|base64List|base64".
std::string CTokenAssemblyDuerrHc50::Key(const char* name) const {
  std::string key;
  for (const std::string& part : path_) {
    if (part.empty()) continue;
    if (!key.empty()) key += '|';
    key += part;
  }
  if (name != nullptr && *name != '\0') {
    key += '|';
    key += name;
  }
  return key;
}

// The pointer leads into the map and dies when the map is cleared, so it must be used before that.
const std::string* CTokenAssemblyDuerrHc50::Find(const Values& values, const std::string& key) {
  auto it = values.find(key);
  return it != values.end() ? &it->second : nullptr;
}

void CTokenAssemblyDuerrHc50::OnOpen(const json::JsonNode& node) {
  if (node.parent == nullptr) {
    // A new tree starts from an empty path, whatever the last one left.
    path_.clear();
    in_section_ = false;
    return;
  }
  const Section section = SectionOf(node);
  if (section != kNone) {
    path_.clear();
    in_section_ = true;
    if (section == kReport) report_.clear();
    if (section == kStatus) status_.clear();
  }
  // An unnamed container is pushed as an empty name, because OnClose pops one entry for each
  // container closed.
  if (in_section_) path_.emplace_back(node.name != nullptr ? node.name : "");
}

// Files a leaf by the section its key begins with; leaves of the alarm and report list sections
// match no branch and are dropped. A key that comes twice keeps its last value.
void CTokenAssemblyDuerrHc50::OnValue(const json::JsonNode& node) {
  if (!in_section_) return;
  const std::string key = Key(node.name);
  if (StartsWith(key, "KeloDataDeviceInfo|")) {
    device_info_[key] = ValueText(node);
  } else if (StartsWith(key, "KeloDataStatus|")) {
    // The bar in the prefixes matters: without it "KeloDataReport" would also match the keys of
    // KeloDataReportList and KeloDataReportPdf.
    status_[key] = ValueText(node);
  } else if (StartsWith(key, "KeloDataReport|")) {
    // The points table is left out of the map, as nothing here reads it.
    if (!StartsWith(key, kReportPoints)) report_[key] = ValueText(node);
  } else if (key == kPdfPiece && node.type == json::JSON_STRING) {
    // Created with the first piece and kept across replies until EndPdf or StartRecord lets it go,
    // so a PDF may be spread over several pieces.
    if (!pdf_) pdf_ = MakeManaged<CParseDataPdf>();
    if (!pdf_->Append(reinterpret_cast<const BYTE*>(node.text), static_cast<unsigned>(node.text_length))) {
      Log("a report PDF piece that is not Base64 dropped");
    }
    pdf_->ExtractText(this);
  }
}

// The section's work is done before its name is popped. Once the path is empty the section itself
// has closed, and leaves are passed over until the next one opens.
void CTokenAssemblyDuerrHc50::OnClose(const json::JsonNode& node) {
  if (!in_section_) return;
  switch (SectionOf(node)) {
    case kReport:
      EndReport();
      break;
    case kStatus:
      // The batch check comes first, so that the sample of the status that starts a record falls
      // into the new record and not the old one.
      CheckBatch();
      TakeSample();
      status_.clear();
      break;
    case kReportPdf:
      if (pdf_ && pdf_->IsComplete()) EndPdf();
      break;
    default:
      break;
  }
  if (!path_.empty()) path_.pop_back();
  if (path_.empty()) in_section_ = false;
}

// Builds the result text from the end result and the error, either of which may be missing: "ERR"
// with the error "E12" gives "ERR (E12)", the error alone gives "(E12)".
void CTokenAssemblyDuerrHc50::EndReport() {
  std::string result;
  if (const std::string* end = Find(report_, kReportEndResult)) {
    // Kept beyond this reply, since EndPdf decides on success by it.
    end_result_ = *end;
    result = *end;
  }
  if (const std::string* error = Find(report_, kReportError); error != nullptr && !error->empty()) {
    if (!result.empty()) result += ' ';
    result += "(" + *error + ")";
  }
  if (!result.empty()) EmitValue(CTokenValueResult(result.c_str(), CP_UTF8));
  // The status of the record named no program: the report's stands in.
  const std::string* program = Find(report_, kReportProgram);
  // last_lot_ is empty until a first record has started; before that there is no record the
  // program could belong to.
  if (!last_lot_.empty() && !record_has_program_ && program != nullptr && !program->empty()) {
    EmitValue(CTokenValueProgramName(ProgramText(*program).c_str(), CP_UTF8));
    record_has_program_ = true;
  }
  report_.clear();
}

// Lots are compared as text and for difference only, so a lower number starts a record too. A
// missing or empty lot changes nothing, and the repeated statuses of one batch return here.
void CTokenAssemblyDuerrHc50::CheckBatch() {
  const std::string* lot = Find(status_, kStatusLot);
  if (lot == nullptr || lot->empty() || *lot == last_lot_) return;
  last_lot_ = *lot;
  StartRecord(*lot);
}

// Ends the old record before it opens the new one. It reads status_, so it has to run before
// OnClose clears that map.
void CTokenAssemblyDuerrHc50::StartRecord(const std::string& lot) {
  // Values still waiting belong to the old record and have to leave before its end is signalled.
  FlushToken();
  EmitBool(tvkRunning, false);
  // What is left of an unfinished report or PDF must not count for the new record.
  end_result_.clear();
  pdf_.Reset();
  EmitBool(tvkRunning, true);
  AddValue(CTokenValueDate(Now(), tvkDateTime));
  if (const std::string* serial = Find(device_info_, kDeviceSerial); serial != nullptr && !serial->empty()) {
    AddValue(CTokenValueDeviceId(serial->c_str(), CP_UTF8));
  }
  AddValue(CTokenValueCycleCounter(lot.c_str()));
  const std::string* program = Find(status_, kStatusProgram);
  if (program == nullptr || program->empty()) program = Find(report_, kReportProgram);
  // Remembered so that EndReport can supply the program later if it is not known yet.
  record_has_program_ = program != nullptr && !program->empty();
  if (record_has_program_) AddValue(CTokenValueProgramName(ProgramText(*program).c_str(), CP_UTF8));
  FlushToken();
}

// Gives a sample only if temperature, pressure and running time are all present and readable; one
// bad reading drops all three.
void CTokenAssemblyDuerrHc50::TakeSample() {
  double temperature = 0;
  double pressure = 0;
  double running = 0;
  const std::string* t = Find(status_, kStatusTemperature);
  const std::string* p = Find(status_, kStatusPressure);
  const std::string* r = Find(status_, kStatusRunning);
  if (t == nullptr || p == nullptr || r == nullptr || !ReadNumber(*t, &temperature) ||
      !ReadNumber(*p, &pressure) || !ReadNumber(*r, &running)) {
    return;
  }
  AddValue(CTokenValueSensorFloat(kHc50Temperature, static_cast<float>(temperature), 10.0f, 0.0f));
  AddValue(CTokenValueSensorFloat(kHc50Pressure, static_cast<float>(pressure), 10.0f, 0.0f));
  AddValue(CTokenValueTimeSpan(static_cast<int>(running), 0, 0));
  double phase = 0;
  // The phase is optional: without a readable one the sample goes out with no stage. The number is
  // cut to a whole one, so "17.0" finds row 17.
  if (const std::string* text = Find(status_, kStatusPhase); text != nullptr && ReadNumber(*text, &phase)) {
    AddValue(CTokenValueStageExt(StageText(static_cast<long>(phase)).c_str(), CP_UTF8));
  }
  FlushToken();
}

// Runs once the PDF is whole. last_lot_ stays as it is, so further statuses of the same batch
// start no second record.
void CTokenAssemblyDuerrHc50::EndPdf() {
  FlushToken();
  // Case does not matter here, "ok" counts as well. For any other result no success value is sent
  // at all, not a false one.
  if (kelo::text::ToUpperAnsi(end_result_) == "OK") EmitBool(tvkSucceeded, true);
  EmitBool(tvkRunning, false);
  end_result_.clear();
  pdf_.Reset();
}

// The match is exact, including case; a name not in the table is placed into the text for unknown
// programs, so it still shows in the record.
std::string CTokenAssemblyDuerrHc50::ProgramText(const std::string& name) {
  for (const NamedText& row : kPrograms) {
    if (name == row.name) return TableText(row.id);
  }
  return TableTextWith(kIdsHc50ProgramUnknown, name);
}

std::string CTokenAssemblyDuerrHc50::StageText(long phase) {
  for (const NumberedText& row : kStages) {
    if (row.number == phase) return TableText(row.id);
  }
  return TableTextWith(kIdsHc50StageUnknown, static_cast<std::int64_t>(phase));
}

}  // namespace kelo::parsers::duerr
