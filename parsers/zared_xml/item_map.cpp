/*
 * Turns the element texts of one protocol item into printable lines. Store collects the texts by
 * path; WriteProtocol looks up a template for each path through LoadItemText, fills its @name@
 * placeholders through FormatPlaceholder and hands the lines to a CZaredProtocol. The paths are
 * walked in the byte order of a std::map, not in document order. WriteProtocol goes over the
 * finished map several times, for line flags, filled texts and fixed texts, so the item has to be
 * stored completely before it is called.
 */
#include "parsers/zared_xml/item_map.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/corelib/date_time/ole_date_time_ext.h"
#include "parsers/stream/line_units.h"
#include "parsers/zared_xml/item_table.h"
#include "parsers/zared_xml/parser_strings.h"
#include "platform/text/number_text.h"

namespace kelo::parsers::zared_xml {

using kelo::corelib::COleDateTimeExt;
namespace {

constexpr const char* kDocumentPrefix = "iDot|Entry|";
constexpr const char* kTablePrefix = "iType|";
constexpr unsigned long kErrorBase = 2000;

// The search goes on behind the inserted text, so a replacement that contains the searched text
// cannot loop for ever. An empty search text would match everywhere, hence the early return.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  if (what.empty()) return;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

// The leading number as the C library reads it: 0 when there is none.
unsigned long LeadingNumber(const std::string& text) { return std::strtoul(text.c_str(), nullptr, 10); }

// A number with a point in the fixed format of string 6102: the decimals it
// has, the separator of its fourth line, no grouping; any locale alike.
std::string FixedNumber(const std::string& value) {
  // A whole number such as "65" comes back untouched, while "65.50" has two characters after its
  // point and is formatted with two decimals. A text that does not parse is also returned as it
  // came.
  if (value.find('.') == std::string::npos) return value;
  const std::optional<double> number = kelo::text::ParseDouble(value);
  if (!number) return value;
  const std::size_t point = value.find('.');
  const int decimals = static_cast<int>(value.size() - point - 1);
  std::string out = kelo::text::FormatDouble(*number, decimals);
  const std::vector<std::string> format = stream::Split(ModuleString(kIdsNumberFormat), '\n');
  const std::string separator = stream::FieldOf(format, 3);
  if (!separator.empty()) ReplaceAll(out, ".", separator);
  return out;
}

// Cuts the date by position: "2024-03-09" gives 2024 for %Y, 24 for %y, 03 for %m and 09 for %d.
// Only the length is checked, and a shorter value is returned unchanged.
std::string FormatDate(const std::string& value) {
  if (value.size() < 10) return value;
  std::string out = ModuleString(kIdsDateFormat);
  ReplaceAll(out, "%Y", value.substr(0, 4));
  ReplaceAll(out, "%y", value.substr(2, 2));
  ReplaceAll(out, "%m", value.substr(5, 2));
  ReplaceAll(out, "%d", value.substr(8, 2));
  return out;
}

// A UTC time "YYYY-MM-DD?HHMMSS" as local time of its own date.
std::string FormatUtcTime(const std::string& value) {
  // Ten characters of date, one of any separator and six of time make 17; the offsets below count
  // on exactly this layout.
  if (value.size() < 17) return value;
  auto field = [&](std::size_t at, std::size_t length) { return std::atoi(value.substr(at, length).c_str()); };
  COleDateTimeExt time;
  time.SetDateTime(field(0, 4), field(5, 2), field(8, 2), field(11, 2), field(13, 2), field(15, 2));
  if (time.GetStatus() != COleDateTime::valid) return value;
  // The conversion works on a copy, so that the UTC time is still there to print when it fails.
  COleDateTimeExt local = time;
  if (local.ToLocalTime()) time = local;
  char out[16];
  std::snprintf(out, sizeof out, "%02d:%02d:%02d", time.GetHour(), time.GetMinute(), time.GetSecond());
  return out;
}

// The division drops the remainder: 9999 still prints in the smaller unit, 10000 prints as 10 and
// 12750 as 12 in the larger one.
std::string Conductivity(const std::string& value) {
  const unsigned long n = LeadingNumber(value);
  if (n < 10000) return std::to_string(n) + ModuleString(kIdsMicroSiemens);
  return std::to_string(n / 1000) + ModuleString(kIdsMilliSiemens);
}

bool IsOneOf(const std::string& name, std::initializer_list<const char*> names) {
  for (const char* n : names) {
    if (name == n) return true;
  }
  return false;
}

std::string FirstPlaceholder(const std::string& text) {
  const std::size_t first = text.find('@');
  if (first == std::string::npos) return {};
  const std::size_t second = text.find('@', first + 1);
  if (second == std::string::npos) return {};
  return text.substr(first + 1, second - first - 1);
}

// Every placeholder of the text once, in order.
std::vector<std::string> Placeholders(const std::string& text) {
  std::vector<std::string> names;
  // The @ signs are consumed in pairs. After a name the search resumes behind its closing sign, so
  // the text between two placeholders is not taken for a name; a last sign without a partner ends
  // the loop.
  for (std::size_t at = text.find('@'); at != std::string::npos;) {
    const std::size_t end = text.find('@', at + 1);
    if (end == std::string::npos) break;
    std::string name = text.substr(at + 1, end - at - 1);
    bool seen = false;
    for (const std::string& n : names) seen = seen || n == name;
    if (!seen) names.push_back(std::move(name));
    at = text.find('@', end + 1);
  }
  return names;
}

void Fill(std::string& text, const std::string& name, const std::string& value, const std::string& version) {
  ReplaceAll(text, "@" + name + "@", FormatPlaceholder(name, value, version));
}

}  // namespace

std::string LastComponent(const std::string& path) {
  const std::size_t bar = path.rfind('|');
  return bar == std::string::npos ? path : path.substr(bar + 1);
}

std::string FormatSeconds(unsigned long seconds) {
  char out[32];
  // 3599 still prints as "59:59". From 3600 on the minutes are reduced as well: 3725 / 60 is 62,
  // and 62 % 60 leaves 2.
  if (seconds >= 3600) {
    std::snprintf(out, sizeof out, "%lu:%02lu:%02lu", seconds / 3600, seconds / 60 % 60, seconds % 60);
  } else {
    std::snprintf(out, sizeof out, "%lu:%02lu", seconds / 60, seconds % 60);
  }
  return out;
}

std::string LoadItemText(const std::string& path, const std::string& version) {
  std::string key = path;
  // Table keys start with "iType|" where document paths start with "iDot|Entry|", so
  // "iDot|Entry|Header" is looked up as "iType|Header".
  if (key.compare(0, std::string(kDocumentPrefix).size(), kDocumentPrefix) == 0) {
    key.replace(0, std::string(kDocumentPrefix).size(), kTablePrefix);
  }
  const ItemLookup lookup = LookupItemRow(key, version);
  if (!lookup.found) return {};
  // The string ids run parallel to the table rows, so row 3 has string 5103. Inserting a row
  // shifts the ids of all rows after it.
  std::string text = ModuleString(kFirstItemTextId + static_cast<unsigned>(lookup.row));
  if (lookup.version_unknown) {
    std::string mark = ModuleString(kIdsUnknownVersion);
    ReplaceAll(mark, "@Version@", version);
    text += mark;
  }
  return text;
}

std::string FormatPlaceholder(const std::string& name, const std::string& raw, const std::string& version) {
  // Leading blanks go first, so that a value of blanks alone counts as empty in the tests below.
  const std::size_t first = raw.find_first_not_of(' ');
  const std::string value = first == std::string::npos ? std::string() : raw.substr(first);
  if (name == "DosIdx") {
    if (value.empty()) return value;
    // The machine's index starts at 0 and the table's keys at 1, so "0" looks up DOS1. Without a
    // text for that key the raw value is printed.
    const std::string key = std::string("iDot|Entry|EntryList|item|Dta|BlockDos|DOS") + std::to_string(LeadingNumber(value) + 1);
    const std::string text = LoadItemText(key, version);
    return text.empty() ? value : text;
  }
  if (IsOneOf(name, {"DosTemp", "TempMax", "TempLimit", "Min", "Max", "Cur", "Desired", "Temp"})) {
    return FixedNumber(value) + ModuleString(kIdsDegrees);
  }
  if (name == "DosConc") return FixedNumber(value) + " %";
  if (name == "DosMl" || name == "DosChkMl") return value + " ml";
  if (name == "Amount") return value + " L";
  if (IsOneOf(name, {"DosSecs", "Secs", "Time"})) return FormatSeconds(LeadingNumber(value));
  if (name == "ChargeNumber") {
    char out[32];
    // The precision pads with zeros to at least five digits: 42 prints as 00042, and longer
    // numbers are not cut.
    std::snprintf(out, sizeof out, "%.05lu", LeadingNumber(value));
    return out;
  }
  if (name == "Err") return std::to_string(LeadingNumber(value) + kErrorBase);
  if (name == "Date") return FormatDate(value);
  if (name == "Dummy") return {};
  if (name == "Value" || name == "Limit") return Conductivity(value);
  if (name == "T1" || name == "T2") return FormatUtcTime(value);
  return value;
}

CItemMap::CItemMap(const std::string& version, int disinfection) : disinfection_(disinfection) {
  // Drops the whole run of leading Vs, so "V2.51" becomes "2.51". A version of nothing but Vs
  // becomes empty, which the table lookup answers with the first row it meets.
  const std::size_t first = version.find_first_not_of('V');
  version_ = first == std::string::npos ? std::string() : version.substr(first);
}

void CItemMap::Store(const std::string& path, const std::string& text) {
  // These paths get no entry at all, so Has stays false for them.
  if (path == kItemPath || path == kDataPath || path.find("|Align") != std::string::npos) return;
  // A container's line break leaves its path with an empty text, which
  // the layout reads (rulers, compound entries).
  std::string trimmed = text;
  const std::size_t last = trimmed.find_last_not_of(" \t\r\n");
  trimmed.erase(last == std::string::npos ? 0 : last + 1);
  // Indexing creates the entry even for an empty text, so Has is true for an element without
  // content.
  entries_[path] += trimmed;
}

std::string CItemMap::Get(const std::string& path) const {
  auto found = entries_.find(path);
  return found == entries_.end() ? std::string() : found->second;
}

// Carries the time and the pending line flags from one added line to the next while WriteProtocol
// runs.
struct CItemMap::Writer {
  const CItemMap& item;
  CZaredProtocol& protocol;
  std::string time;
  unsigned flags = 0;

  void Add(const std::string& text) {
    if (text.empty()) return;
    protocol.Add({text, time, flags});
    // Frames and the hash line belong to the next printed line only, so they are cleared once
    // used, while the header and centring flags stay for the lines that follow. An empty text
    // returns earlier and uses none of them up.
    flags &= ~(kLineDashFrame | kLineDoubleFrame | kLineHashAbove);
  }
};

void CItemMap::WriteProtocol(CZaredProtocol& protocol) const {
  Writer writer{*this, protocol, {}, 0};
  std::string time = Get(std::string(kItemPath) + "|Localtime");
  if (time.empty()) time = Get(std::string(kItemPath) + "|Time");
  if (!time.empty()) {
    // The later colon goes in first, since the earlier one would shift its position: "134205"
    // becomes "1342:05" and then "13:42:05".
    if (time.size() > 4) time.insert(4, ":");
    if (time.size() > 2) time.insert(2, ":");
    writer.time = time;
  }
  const std::string data = std::string(kDataPath) + "|";
  // This pass adds no lines. The flags must be complete before the first line is written, because
  // the path that decides them may come late in the map's order.
  for (const auto& entry : entries_) {
    const std::string& path = entry.first;
    // The 10 is the length of "MobileUnit", which makes this a prefix test that takes the
    // element's children too.
    if (path.compare(0, data.size() + 10, data + "MobileUnit") == 0 || path.find(kHeaderPath) != std::string::npos) {
      writer.flags |= kLineHeader | kLineCentred;
      continue;
    }
    if (path.compare(0, data.size(), data) != 0) continue;
    const std::string tail = path.substr(data.size());
    if (IsOneOf(tail, {"Date", "ChargeNumber", "CustomerText", "CleaningArmsOk", "BarcodeUserLoad", "BarcodeLoad"})) {
      writer.flags |= kLineHeader | kLineCentred;
    } else if (tail == "BlockStart") {
      writer.flags |= kLineDashFrame;
    } else if (tail == "ProcessNotOk" || tail == "ProcessOk") {
      writer.flags |= kLineHeader | kLineDoubleFrame;
    } else if (tail == "Start") {
      writer.flags |= kLineHashAbove;
    } else if (tail == "End") {
      writer.flags |= kLineDoubleFrame;
    }
  }
  // Entries with placeholders: filled with their own value, or, holding
  // none, the compound entry whose children fill them.
  const std::string* compound = nullptr;
  for (const auto& [path, value] : entries_) {
    const std::string text = LoadItemText(path, version_);
    if (text.find('@') == std::string::npos) continue;
    if (value.empty()) {
      // With several such entries the last one in path order is kept.
      compound = &path;
      continue;
    }
    std::string line = text;
    Fill(line, LastComponent(path), value, version_);
    writer.Add(line);
  }
  if (compound != nullptr) {
    std::string line = LoadItemText(*compound, version_);
    // The children of the compound path supply the values; a missing child gives an empty value,
    // which is still formatted by its name.
    for (const std::string& name : Placeholders(line)) Fill(line, name, Get(*compound + "|" + name), version_);
    // Where the conductance was measured stands before the reading.
    if (*compound == data + "Conductance") {
      switch (LeadingNumber(Get(*compound + "|Kind"))) {
        case 34:
        case 50: writer.Add(LoadItemText(*compound + "|Drain", version_)); break;
        case 49: writer.Add(LoadItemText(*compound + "|Inlet", version_)); break;
        default: break;
      }
    }
    writer.Add(line);
    // An error prints a second line with its own text. The base of 2000 is added here as in
    // FormatPlaceholder, so both lines show the same number: raw 17 gives 2017.
    if (*compound == data + "Err" || *compound == data + "CleaningArmErr") {
      const std::string raw = Get(*compound + "|" + FirstPlaceholder(LoadItemText(*compound, version_)));
      if (!raw.empty()) {
        const std::string number = std::to_string(LeadingNumber(raw) + kErrorBase);
        std::string text = LoadItemText(data + "Err|" + number, version_);
        if (text.empty()) {
          text = ModuleString(kIdsUnknownError);
          ReplaceAll(text, "@Err@", number);
          ReplaceAll(text, "@Raw@", raw);
        }
        writer.Add(text);
      }
    }
    // An item with a compound entry ends here, and the fixed texts of its other paths are not
    // printed.
    return;
  }
  for (const auto& [path, value] : entries_) {
    if (path == data + "Abort") {
      // With the disinfection state unknown (-1) neither text is printed.
      if (disinfection_ == 1) writer.Add(LoadItemText(path + "|DISINF PROG. CANCELLED", version_));
      if (disinfection_ == 0) writer.Add(LoadItemText(path + "|PROGRAM CANCELLED", version_));
      continue;
    }
    const std::string text = LoadItemText(path, version_);
    // Texts with placeholders were dealt with above. A value can also select a text of its own:
    // path P with value X prints the row of "P|X" when the table has one.
    if (text.find('@') == std::string::npos) writer.Add(text);
    if (!value.empty()) writer.Add(LoadItemText(path + "|" + value, version_));
  }
}

}  // namespace kelo::parsers::zared_xml
