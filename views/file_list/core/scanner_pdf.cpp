/*
 * Reads the record properties of a PDF document from its metadata packet and, when that gives
 * none, from its information dictionary. ReadPacket hands the packet to Parse piece by piece; the
 * tag and text callbacks gather the fields of one list entry, and CompleteEntry stores it in
 * values_ when the entry closes. Marks left in kinds_ on the way decide whether ApplyProgramRule
 * then replaces the program and the times. The fallback fills the fixed columns from lines of text
 * by way of a table.
 */
#include "views/file_list/core/scanner_pdf.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "platform/text/code_page.h"
#include "views/file_list/core/list_texts.h"
#include "views/file_list/core/pdf_file.h"
#include "views/file_list/core/record_columns.h"
#include "views/file_list/core/stored_forms.h"

namespace kelo::views::file_list {
namespace {

namespace label = list_text;

enum class InfoKind { kText, kPassed, kDate, kSpan };

struct InfoEntry {
  const char* key;
  UINT label;
  std::uint32_t type;
  const char* section;
  unsigned id;
  UINT format;  // 0: none
  InfoKind kind;
};

constexpr std::array<InfoEntry, 12> kInfoEntries = {{
    {"/DeviceName", label::kDeviceName, display_type::kText, section::kDeviceInformation, 4, 0, InfoKind::kText},
    {"/Typ", label::kType, display_type::kText, section::kDeviceInformation, 6, 0, InfoKind::kText},
    {"/DeviceId", label::kDeviceId, display_type::kText, section::kDeviceInformation, 10, 0, InfoKind::kText},
    {"/DeviceCycleCounter", label::kCycleCounter, display_type::kText, section::kDeviceInformation, 12, 0,
     InfoKind::kText},
    {"/StartDateTime", label::kStart, display_type::kDateTime, section::kProcessData, 4, label::kDateTimeFormat,
     InfoKind::kDate},
    {"/EndDateTime", label::kEnd, display_type::kDateTime, section::kProcessData, 5, label::kDateTimeFormat,
     InfoKind::kDate},
    {"/Duration", label::kDuration, display_type::kSpan, section::kProcessData, 6, label::kSpanFormat,
     InfoKind::kSpan},
    {"/Stage", label::kStage, display_type::kText, section::kProcessData, 7, 0, InfoKind::kText},
    {"/ChargenNumber", label::kCharge, display_type::kText, section::kProcessData, 8, 0, InfoKind::kText},
    {"/ProgramName", label::kProgram, display_type::kText, section::kProcessData, 9, 0, InfoKind::kText},
    {"/ClearingIdentity", label::kReleasedBy, display_type::kText, section::kClearing, 6, 0, InfoKind::kText},
    {"/ClearingPassed", label::kPassed, display_type::kText, section::kClearing, 5, 0, InfoKind::kPassed},
}};

// True only if the whole text is a number: "12" passes, an empty text and "12 kg" do not. After
// false, *out may have changed all the same.
bool ReadNumber(const std::string& text, double* out) {
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, *out);
  return error == std::errc() && ptr == end;
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

bool CScannerPdf::Scan(const std::string& path) {
  values_.clear();
  CPdfFile file;
  if (!file.Open(path) || !file.ReadXref()) return false;
  // A packet that was found but held no usable entry also leads to the information dictionary, and
  // values_ is still empty then.
  if (ReadPacket(file) && !values_.empty()) {
    ApplyProgramRule();
    return true;
  }
  return ReadInformation(file);
}

bool CScannerPdf::ReadPacket(CPdfFile& file) {
  static constexpr std::string_view kPacketStart = "<x:xmpmeta";
  inside_ = packet_closed_ = false;
  kinds_ = 0;
  element_.clear();
  if (!file.BeginObject(file.metadata_object())) return false;
  bool found = false;
  std::string before;  // what precedes the packet's start, cut to what may begin it
  std::size_t read = 0;
  Begin();
  for (std::string piece; !packet_closed_ && read < kMaxPacketBytes &&
                          file.ReadBytes(std::min(kPacketPieceBytes, kMaxPacketBytes - read), piece);) {
    read += piece.size();
    if (!found) {
      before += piece;
      const std::size_t start = before.find(kPacketStart);
      if (start == std::string::npos) {
        // Keeps the last 9 characters, one fewer than the start tag has, so that a tag cut by a
        // piece boundary is still found: "<x:xmp" at the end of one piece and "meta" at the start
        // of the next.
        before.erase(0, before.size() - std::min(before.size(), kPacketStart.size() - 1));
        continue;
      }
      found = true;
      piece = before.substr(start);
    }
    // Errors of the packet stop the parser; the entries read so far count.
    if (!Parse(piece)) break;
  }
  Finish();
  return found;
}

bool CScannerPdf::OnTagOpen(const std::string& name, const Attributes&) {
  element_ = name;
  if (name == "kelo:Properties") inside_ = true;
  // Emptied at each new entry, so that a field missing from it does not keep the value of the
  // entry before.
  if (name == "rdf:li" && inside_) sid_ = id_ = name_ = value_ = type_ = format_ = mask_ = origin_ = "";
  return true;
}

bool CScannerPdf::OnText(const std::string& text) {
  std::string* target = element_ == "kelo:Sid"      ? &sid_
                        : element_ == "kelo:Id"     ? &id_
                        : element_ == "kelo:Name"   ? &name_
                        : element_ == "kelo:Value"  ? &value_
                        : element_ == "kelo:Type"   ? &type_
                        : element_ == "kelo:Format" ? &format_
                        : element_ == "kelo:Mask"   ? &mask_
                        : element_ == "kelo:Origin" ? &origin_
                                                    : nullptr;
  // Text is appended, so an element may arrive in several calls. The limit is tested beforehand,
  // so a field can pass it by one piece.
  if (target != nullptr && target->size() < CPdfFile::kMaxLineLength) *target += text;
  return true;
}

bool CScannerPdf::OnTagClose(const std::string& name) {
  // Without this the white space between two elements would be added to the field just closed.
  element_.clear();
  if (name == "x:xmpmeta") packet_closed_ = true;
  if (name == "kelo:Properties") inside_ = false;
  if (name == "rdf:li" && inside_) CompleteEntry();
  return true;
}

void CScannerPdf::CompleteEntry() {
  // Noted before the completeness test, so an entry too short to be stored still leaves its mark:
  // 1 for a routine test, 2 for a service note.
  if (sid_ == section::kRoutineTest)
    kinds_ |= 1;
  else if (sid_ == section::kServiceNote)
    kinds_ |= 2;
  if (sid_.empty() || id_.empty() || name_.empty()) return;
  double number = 0;
  const std::uint32_t type = ReadNumber(type_, &number) ? static_cast<std::uint32_t>(number) : 0;
  ColumnEntry entry;
  if (IsDateType(type)) {
    double date = 0;
    // Dates and spans are taken from the number in origin_, not from the text in value_. Without a
    // usable number the entry is stored with no value.
    if (!origin_.empty() && ReadNumber(origin_, &date)) {
      const std::string stored = FormatStoredDate(date);
      if (!stored.empty()) entry.value = ColumnValue(stored);
    }
  } else if (type == display_type::kSpan) {
    double days = 0;
    if (!origin_.empty() && ReadNumber(origin_, &days)) entry.value = ColumnValue(FormatStoredSpan(days));
  } else if (!value_.empty()) {
    entry.value = ColumnValue(value_);
  }
  double id_number = -1;
  if (!ReadNumber(id_, &id_number) || id_number < 0 || id_number > 4294967295.0) return;
  const auto id = static_cast<std::uint32_t>(id_number);
  double origin = 0;
  if (sid_ == section::kClearing && (id == 5 || id == 8) && ReadNumber(origin_, &origin))
    entry.numeric_value = ColumnValue(origin);
  // These entries are told apart by name: two user fields with the same id and different names
  // would otherwise share one column.
  const bool by_name = sid_ == section::kUserFields || sid_ == section::kRoutineTest || id == 0 ||
                       (sid_ == section::kClearing && id == 9);
  const std::string key = by_name ? MakeNamedColumnKey(sid_.c_str(), name_) : MakeColumnKey(sid_.c_str(), id);
  entry.label = name_;
  entry.type = type;
  entry.format = format_;
  entry.mask = mask_;
  entry.visible = sid_ != section::kRoutineTest;
  values_.Put(key, std::move(entry));
}

void CScannerPdf::ApplyProgramRule() {
  if (kinds_ == 0) return;
  const std::string program_key = MakeColumnKey(section::kProcessData, 9);
  ColumnEntry program;
  program.label = ListText(label::kProgram);
  // Tested first, so a record with both marks shows the routine check text.
  if (kinds_ & 1) {
    program.value = ColumnValue(ListText(label::kRoutineCheck));
  } else {
    const std::string note_key = MakeColumnKey(section::kServiceNote, 4);
    if (const ColumnEntry* note = values_.Find(note_key)) {
      // Taken before Remove, which ends the entry that note points to. Without a note the program
      // is stored with no value, in place of one read before.
      program.value = note->value;
      values_.Remove(note_key);
    }
  }
  values_.Put(program_key, std::move(program));
  if (const ColumnEntry* released = values_.Find(MakeColumnKey(section::kClearing, 7))) {
    // A copy, because the Put calls below change the set that released points into. Start and end
    // both get this one time, whatever the packet gave for them.
    ColumnEntry time = *released;
    time.visible = true;
    time.label = ListText(label::kStart);
    values_.Put(MakeColumnKey(section::kProcessData, 4), time);
    time.label = ListText(label::kEnd);
    values_.Put(MakeColumnKey(section::kProcessData, 5), time);
  }
}

bool CScannerPdf::ReadInformation(CPdfFile& file) {
  if (!file.BeginObject(file.info_object())) return false;
  bool matched = false;
  std::string line;
  while (file.ReadLine(line)) {
    // The first table key found in a line claims it, and the rest of the line is its value.
    for (const InfoEntry& info : kInfoEntries) {
      const std::size_t at = line.find(info.key);
      if (at == std::string::npos) continue;
      std::string text;
      // "/DeviceName (Steri 1)" gives "Steri 1" once the parentheses and outer blanks are gone;
      // parentheses inside the value go too.
      for (char c : line.substr(at + std::string(info.key).size()))
        if (c != '(' && c != ')') text += c;
      text = Trim(text);
      ColumnEntry entry;
      entry.label = ListText(info.label);
      entry.type = info.type;
      entry.format = info.format != 0 ? ListText(info.format) : std::string();
      switch (info.kind) {
        case InfoKind::kPassed:
          entry.value = ColumnValue(text);
          // The yes words must match exactly, letter case included; any other text, an empty one
          // too, gives 0.
          entry.numeric_value = ColumnValue(static_cast<std::int64_t>(
              text == "Ja" || text == "Yes" || text == "S\xC3\xAC" || text == "S\xEC" || text == "Oui" ? 1 : 0));
          break;
        case InfoKind::kDate:
        case InfoKind::kSpan: {
          for (char& c : text)
            if (c == '/') c = '.';
          // A text that is no date leaves the value unset; the column is stored all the same and
          // counts as a match.
          if (const auto typed = ParseTypedDate(text))
            entry.value = ColumnValue(info.kind == InfoKind::kDate ? FormatStoredDate(typed->date)
                                                                   : FormatStoredSpan(typed->date));
          break;
        }
        case InfoKind::kText:
          if (!text.empty()) entry.value = ColumnValue(text);
          break;
      }
      values_.Put(MakeColumnKey(info.section, info.id), std::move(entry));
      matched = true;
      break;
    }
  }
  return matched;
}

}  // namespace kelo::views::file_list
