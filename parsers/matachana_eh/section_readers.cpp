/*
 * Turns the sections of a history file into tokens. Each ReadLine splits its line, fetches fields
 * by column name and writes to the token data the readers share. Program information emits the
 * start at once and holds back the result, events and load codes collect a table until they are
 * finished, and records emit one token per sample row. The records reader holds the event reader:
 * it looks up phases there by elapsed second, so events must be read before the rows they name,
 * and finishes it before it ends the cycle.
 */
#include "parsers/matachana_eh/section_readers.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <vector>

#include "parsers/framework/token_value.h"
#include "parsers/matachana_eh/matachana_input.h"
#include "parsers/matachana_eh/matachana_sensors.h"
#include "parsers/matachana_eh/matachana_texts.h"
#include "parsers/matachana_eh/token_assembly_matachana_eh.h"
#include "platform/atl/coledatetime.h"

namespace kelo::parsers::matachana {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

using kelo::parsers::CSpreadSheet;
using kelo::parsers::CSpreadSheetParserExt;

constexpr LCID kEnglishUs = 1033;
// This string and the next also label ENDOK and ENDFAIL in kInformationColumns, so a changed text
// shows in both places.
constexpr UINT kIdsCycleSucceeded = 2328;
constexpr UINT kIdsCycleFailed = 2329;
constexpr UINT kIdsStartLabel = 2344;
constexpr UINT kIdsReceptionStart = 2345;
constexpr UINT kIdsLoad = 2900;
constexpr UINT kIdsNotListed = 2346;

// Rows a list may grow to. The end of a file emits its lists, its result
// and its end at once, and the token queue of one line is bounded
// (kMaxQueuedTokens): lists kept below this leave room for the result and
// the end, which a longer list would push out of the queue.
constexpr std::size_t kMaxListRows = 1500;

// A labelled value of a line: the column, the label's string and how the
// value is shown (FormatValue's type).
struct LabelledColumn {
  const char* column;
  UINT label;
  int type;
};

constexpr LabelledColumn kInformationColumns[] = {
    {"USER", 2300, 1},     {"SOFTVER", 2301, 1},  {"DUR", 2302, 1},      {"STERDUR", 2303, 1},
    {"TMIN", 2304, 2},     {"TMAX", 2305, 2},     {"PMIN", 2306, 3},     {"PMAX", 2307, 3},
    {"F0C", 2308, 4},      {"F0MIN", 2309, 4},    {"F0L1", 2310, 4},     {"F0L2", 2311, 4},
    {"F0L3", 2312, 4},     {"F0L4", 2313, 4},     {"F0Z", 2314, 2},      {"F0REF", 2315, 2},
    {"VNCG", 2316, 5},     {"PINC", 2317, 3},     {"RAIR", 2318, 2},     {"LAIR", 2319, 2},
    {"ISTAIR", 2320, 6},   {"ISTLOAD", 2321, 6},  {"ISPLOAD", 2322, 6},  {"ISF0C", 2323, 6},
    {"ISF0LOAD", 2324, 6}, {"ISPINC", 2325, 6},   {"ISVNCG", 2326, 6},   {"ISAIR", 2327, 6},
    {"ENDOK", 2328, 6},    {"ENDFAIL", 2329, 6},  {"ISTEST", 2330, 6},   {"ISSOLID", 2331, 6},
    {"ISLIQUID", 2332, 6}, {"ISL3", 2333, 6},     {"ISWASTE", 2334, 6},  {"BATCH", 2335, 1},
    {"ECHECK", 2336, 7},   {"F0F", 2337, 4},      {"ISSIP", 2338, 6},    {"ISTLOAD1", 2339, 6},
    {"ISTLOAD2", 2340, 6}, {"ISTLOAD3", 2341, 6}, {"ISTLOAD4", 2342, 6}, {"VISPLOAD", 2343, 6},
};

constexpr LabelledColumn kEventColumns[] = {
    {"PCC", 2800, 3},  {"PCD", 2801, 3},  {"PJACK", 2802, 3}, {"PLOAD", 2803, 3}, {"PGEN", 2804, 3},
    {"TCC", 2805, 2},  {"TCD", 2806, 2},  {"TAIR", 2807, 2},  {"TMAX", 2808, 2},  {"TMIN", 2809, 2},
    {"F0C", 2810, 4},  {"F0L", 2811, 4},  {"TL1C", 2812, 2},  {"TL1D", 2813, 2},  {"TL2C", 2814, 2},
    {"TL2D", 2815, 2}, {"TL3C", 2816, 2}, {"TL3D", 2817, 2},  {"TL4C", 2818, 2},  {"TL4D", 2819, 2},
    {"TFC", 2820, 2},  {"TFD", 2821, 2},  {"F0F", 2822, 4},
};


// The position gives the month's number, so the order must stay that of the calendar.
constexpr std::string_view kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// A clock part beyond this is no elapsed time of a cycle; bounding it keeps
// the arithmetic inside its type.
constexpr long kMaxClockPart = 1000000;

// Each single blank separates, so two in a row give an empty word between them, which AddStartDate
// refuses where it needs a value.
std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words(1);
  for (char c : text) {
    if (c == ' ') {
      words.emplace_back();
    } else {
      words.back() += c;
    }
  }
  return words;
}

// Drops every blank and tab, inner ones included, not just those at the ends.
std::string TrimmedUpper(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c != ' ' && c != '\t') out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

// Gives 1 to 12, or 0 for no month: "Mar" is found at position 2 and gives 3, while "March"
// matches nothing.
int MonthNumber(const std::string& word) {
  const std::string month = TrimmedUpper(word);
  const auto* found = std::find(std::begin(kMonths), std::end(kMonths), month);
  return found == std::end(kMonths) ? 0 : static_cast<int>(found - std::begin(kMonths)) + 1;
}

CManagedObjectPtr<CSpreadSheetParserExt> MakeTable() { return MakeManaged<CSpreadSheetParserExt>(); }

// A table not yet made counts as not full.
bool IsFull(const CManagedObjectPtr<CSpreadSheetParserExt>& table) {
  return table && table->GetRowCount() >= kMaxListRows;
}

// An empty line, then the table with leading blanks kept, then how many
// entries did not fit; the table is then let go.
void EmitList(CTokenAssemblyData& data, CManagedObjectPtr<CSpreadSheetParserExt>& table, unsigned long not_listed) {
  if (table && table->GetRowCount() != 0) {
    data.EmitValue(CTokenValueText(""), 0);
    table->AddTextToken(&data, CSpreadSheetParserExt::kKeepLeadingSpace);
    if (not_listed != 0) data.EmitValue(CTokenValueText(FillNumber(ModuleText(kIdsNotListed), not_listed).c_str()), 0);
  }
  table.Reset();
}

}  // namespace

// Reads hours, minutes and seconds from the left: "1:02:03" gives 3723, and "5:30" is five and a
// half hours, 19800. Parts that are missing or no number count as 0, and anything after a third
// part is ignored.
long long ClockSeconds(const std::string& text) {
  long parts[3] = {0, 0, 0};
  std::size_t part = 0;
  std::size_t begin = 0;
  // The test allows begin to equal the size, so a trailing colon gives one empty part; after the
  // last part begin lies past the size and the loop ends.
  while (part < 3 && begin <= text.size()) {
    const std::size_t end = std::min(text.find(':', begin), text.size());
    const long value = std::strtol(text.substr(begin, end - begin).c_str(), nullptr, 10);
    parts[part++] = std::clamp(value, -kMaxClockPart, kMaxClockPart);
    begin = end + 1;
  }
  // Widened before multiplying, since a million hours is 3600000000 seconds, more than a signed
  // 32-bit long holds.
  return (static_cast<long long>(parts[0]) * 60 + parts[1]) * 60 + parts[2];
}

// Program information

void CProgramInformationReader::ReadLine(const char* text, unsigned length) {
  if (!Tokenize(text, length)) return;
  CTokenAssemblyData& data = Data();
  // Opens the cycle before any of its values are added.
  data.EmitValue(CTokenValueRunning(true), 0);
  data.AddValue(CTokenValueCycleCounter(GetField("CYCLE").c_str()), 0);
  data.AddValue(CTokenValueDeviceId(GetField("DEVNUM").c_str()), 0);
  std::string program = GetField("PRGNAME");
  // The number is tested for being empty first, because GetInteger would turn it into -1 and
  // ProgramText would name an unknown program.
  if (program.empty() && !GetField("PRGNUM").empty()) program = ProgramText(GetInteger("PRGNUM"));
  if (!program.empty()) data.AddValue(CTokenValueProgramName(program.c_str()), 0);
  // Must run before the flush, as it adds the start to the same token as the cycle number and
  // device.
  const bool device_start = AddStartDate();
  data.FlushToken();
  // Success needs both fields to agree. An empty ENDFAIL reads as -1 and so counts as failed. The
  // result is only remembered here and emitted by OnFinish.
  result_ = GetInteger("ENDOK") == 1 && GetInteger("ENDFAIL") == 0 ? Result::kSucceeded : Result::kFailed;
  AddInformationLines(!device_start);
}

// The file announces its result ahead of its data: it stands only once the
// file has come to its end, so that a file cut off ends as cancelled.
void CProgramInformationReader::OnFinish() {
  // No information line was read, so there is no result to report.
  if (result_ == Result::kNone) return;
  const bool succeeded = result_ == Result::kSucceeded;
  Data().AddValue(CTokenValueSucceeded(succeeded), 0);
  Data().AddValue(CTokenValueResult(ModuleText(succeeded ? kIdsCycleSucceeded : kIdsCycleFailed).c_str()), 0);
  Data().FlushToken();
}

bool CProgramInformationReader::AddStartDate() {
  // Weekday, month, day, time and year, one blank apart.
  const std::vector<std::string> words = Words(GetField("DATE"));
  // For "Fri Mar 12 14:05:09 2021" the words used are 1 to 4; the weekday is not looked at.
  bool read = words.size() >= 5 && !words[2].empty() && !words[3].empty() && !words[4].empty();
  const int month = read ? MonthNumber(words[1]) : 0;
  COleDateTime day;
  if (month != 0) day = COleDateTime(std::atoi(words[4].c_str()), month, std::atoi(words[2].c_str()), 0, 0, 0);
  CTokenValueTimeStart time(read ? words[3].c_str() : "", kEnglishUs);
  // The time word must be a time of day, not a date.
  const CComVariant& clock = time.GetValue();
  // The month is tested again because day is set only when one was found. A time of day is a
  // fraction of a day: 14:05:09 is 50709 / 86400, about 0.587, whereas a date would be 1 or more.
  read = month != 0 && day.GetStatus() == COleDateTime::valid && clock.vt == VT_DATE && clock.date >= 0.0 &&
         clock.date < 1.0;
  if (read) {
    Data().AddValue(time, 0);
    Data().AddValue(CTokenValueDateStart(static_cast<DATE>(day)), 0);
  } else {
    // Without a readable device date the cycle starts at the moment of reception; the false
    // returned makes ReadLine add a line that says so.
    Data().AddValue(CTokenValueDate(static_cast<DATE>(COleDateTime::GetCurrentTime()), tvkDateTimeStart), 0);
  }
  return read;
}

void CProgramInformationReader::AddInformationLines(bool reception_start) {
  CManagedObjectPtr<CSpreadSheetParserExt> table = MakeTable();
  long row = 0;
  if (reception_start) {
    table->SetCell(row, 0, ModuleText(kIdsStartLabel).c_str());
    table->SetCell(row++, 1, ModuleText(kIdsReceptionStart).c_str());
  }
  for (const LabelledColumn& entry : kInformationColumns) {
    const std::string cell = GetField(entry.column);
    const std::string label = ModuleText(entry.label);
    // Skipped before the row advances, so that absent columns leave no gaps.
    if (cell.empty() || label.empty()) continue;
    table->SetCell(row, 0, label.c_str());
    // No flags here, so a reading of zero is shown, unlike in the event list.
    table->SetCell(row++, 1, FormatValue(cell, entry.type, 0).c_str());
  }
  if (row != 0) table->AddTextToken(&Data(), CSpreadSheetParserExt::kFramed | CSpreadSheetParserExt::kSkipEmpty);
}

// Events

void CEventReader::ReadLine(const char* text, unsigned length) {
  if (!Tokenize(text, length)) return;
  // Made with the first line, so a section without lines emits no list.
  if (!table_) {
    table_ = MakeTable();
    table_->SetColumnFlags(2, CSpreadSheet::kRightAligned);
    table_->SetSeparator(" ");
  }
  const std::string time = GetField("TIME");
  const long code = GetInteger("EVENT");
  // Done before the limit is checked, so that records still find their stage after the list is
  // full. Two phases in the same second leave the later one.
  if (IsPhaseCode(code)) phases_[ClockSeconds(time)] = EventText(code);
  // Checked once per entry, not per row: an entry begun at 1499 rows is still written whole, up to
  // 26 rows more.
  if (IsFull(table_)) {
    ++not_listed_;
    return;
  }
  long row = static_cast<long>(table_->GetRowCount());
  // A blank row parts entries, but none precedes the first. If that one has two readings it fills
  // rows 0 to 3, so the next puts its blank in row 4 and its time in row 5.
  if (row != 0) table_->SetCell(row++, 0, " ");
  table_->SetCell(row, 0, time.c_str());
  table_->SetCell(row++, 1, EventText(code).c_str());
  table_->SetCell(row++, 0, " ");
  for (const LabelledColumn& entry : kEventColumns) {
    // An empty field counts as zero, so without the flag every column the event lacks would be
    // listed as a zero reading.
    const std::string value = FormatValue(GetField(entry.column), entry.type, kZeroIsEmpty);
    const std::string label = ModuleText(entry.label);
    if (value.empty() || label.empty()) continue;
    table_->SetCell(row, 1, label.c_str());
    table_->SetCell(row++, 2, value.c_str());
  }
}

// Matches the exact second only. The pointer refers to the map's own text, which a later event of
// the same second can overwrite.
const std::string* CEventReader::FindPhase(long long seconds) const {
  const auto found = phases_.find(seconds);
  return found == phases_.end() ? nullptr : &found->second;
}

// Lets go of the table but not of the phases, so records can still look them up once the event
// section has ended.
void CEventReader::OnFinish() { EmitList(Data(), table_, not_listed_); }

// Load codes

void CLoadCodeReader::ReadLine(const char* text, unsigned length) {
  if (!Tokenize(text, length)) return;
  if (!table_) {
    table_ = MakeTable();
    table_->SetSeparator(" ");
    // The heading takes row 0 alone; codes follow from row 1 in the second column.
    table_->SetCell(0, 0, ModuleText(kIdsLoad).c_str());
  }
  const std::string code = GetField("LOAD CODES");
  if (code.empty()) return;
  if (IsFull(table_)) {
    ++not_listed_;
    return;
  }
  table_->SetCell(static_cast<long>(table_->GetRowCount()), 1, code.c_str());
}

void CLoadCodeReader::OnFinish() { EmitList(Data(), table_, not_listed_); }

// Records

CRecordsReader::CRecordsReader(CTokenAssemblyData& data, const char* header, unsigned length,
                               CSectionReaderPtr events)
    : CSectionReader(data, header, length), events_(std::move(events)) {}

void CRecordsReader::ReadLine(const char* text, unsigned length) {
  if (!Tokenize(text, length)) return;
  const std::string time = GetField("TIME");
  // A row without a time has no place on the cycle's time axis.
  if (time.empty()) return;
  CTokenAssemblyData& data = Data();
  const long long seconds = ClockSeconds(time);
  // Time spans are in days: "12:00:00" is 43200 seconds and gives 0.5.
  data.AddValue(CTokenValueTimeSpan(static_cast<double>(seconds) / 86400.0), 0);
  for (const SampleColumn& entry : kSampleColumns) {
    const std::string cell = GetField(entry.column);
    // An empty cell gives no sample instead of a zero. Factor 1 and offset 0 leave the reading as
    // written.
    if (!cell.empty()) data.AddValue(CTokenValueSensorString(entry.sensor, cell.c_str(), 1.0, 0.0), 0);
  }
  // The reader is held by its base type, which has no FindPhase. The cast gives null when the file
  // had no events, and the row then goes out without a stage.
  const auto* events = dynamic_cast<const CEventReader*>(events_.Get());
  const std::string* phase = events != nullptr ? events->FindPhase(seconds) : nullptr;
  // Only the row at the very second of a phase event carries the stage; rows between two phases
  // have none.
  if (phase != nullptr) data.AddValue(CTokenValueStageExt(phase->c_str()), 0);
  data.FlushToken();
}

// The file's events are written before the cycle ends, whichever section
// came last.
void CRecordsReader::OnFinish() {
  // Harmless if the event reader was finished before, as Finish emits only once.
  if (events_) events_->Finish();
  Data().EmitValue(CTokenValueRunning(false), 0);
}

// The factory

CSectionReaderPtr CMatachanaReaders::MakeProgramInformation(CTokenAssemblyData& data, const char* header,
                                                            unsigned length) {
  return MakeManagedAs<CSectionReader, CProgramInformationReader>(data, header, length);
}

CSectionReaderPtr CMatachanaReaders::MakeEvents(CTokenAssemblyData& data, const char* header, unsigned length) {
  return MakeManagedAs<CSectionReader, CEventReader>(data, header, length);
}

CSectionReaderPtr CMatachanaReaders::MakeLoadCodes(CTokenAssemblyData& data, const char* header, unsigned length) {
  return MakeManagedAs<CSectionReader, CLoadCodeReader>(data, header, length);
}

CSectionReaderPtr CMatachanaReaders::MakeRecords(CTokenAssemblyData& data, const char* header, unsigned length,
                                                 CSectionReaderPtr events) {
  // Hands the event reader over, so that it lives as long as the records reader that searches it.
  return MakeManagedAs<CSectionReader, CRecordsReader>(data, header, length, std::move(events));
}

// Delegates to the constructor that takes a reader factory, supplying the readers above; the
// parser argument is not used.
CTokenAssemblyMatachanaEh::CTokenAssemblyMatachanaEh(CComParser*)
    : CTokenAssemblyMatachanaEh(std::make_unique<CMatachanaReaders>()) {}

}  // namespace kelo::parsers::matachana
