/*
 * Turns comma-separated report lines into cycle values by column position. A line that contains a
 * known column name is taken as a header and fills the map from position to column; later rows are
 * read through that map. The map outlives each line, so the header must come before its rows, and
 * a row with no header before it gives no values.
 */
#include "parsers/certoclav_steri24/steri24_map_csv.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "parsers/framework/token_helper.h"
#include "parsers/framework/token_value.h"

namespace kelo::parsers::certoclav {

using kelo::parsers::CTokenHelper;
using kelo::parsers::CTokenValueCycleCounter;
using kelo::parsers::CTokenValueDateStart;
using kelo::parsers::CTokenValueDeviceId;
using kelo::parsers::CTokenValueProgramName;
using kelo::parsers::CTokenValueSucceeded;
using kelo::parsers::CTokenValueTimeStart;

namespace {

// German order is day, month, year: 01.02.2024 is the first of February.
constexpr LCID kGermanGermany = 1031;

struct ColumnName {
  const char* name;
  CSteri24MapCsv::Column column;
};

// Asked in this order.
constexpr ColumnName kNames[] = {
    {"datum", CSteri24MapCsv::kDate},           {"zeit", CSteri24MapCsv::kTime},
    {"seriennummer", CSteri24MapCsv::kSerial},  {"serialnumber", CSteri24MapCsv::kSerial},
    {"programmname", CSteri24MapCsv::kProgram}, {"zyklusnummer", CSteri24MapCsv::kCounter},
    {"erfolgreich", CSteri24MapCsv::kSucceeded}, {"personal", CSteri24MapCsv::kStaff},
};

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Cuts at every comma and keeps empty cells, so positions stay true: "a,,b" gives "a", "" and "b".
// An empty line gives one empty cell.
std::vector<std::string> Columns(const std::string& line) {
  std::vector<std::string> columns;
  std::size_t begin = 0;
  while (true) {
    std::size_t comma = line.find(',', begin);
    columns.push_back(line.substr(begin, comma == std::string::npos ? std::string::npos : comma - begin));
    if (comma == std::string::npos) return columns;
    begin = comma + 1;
  }
}

}  // namespace

CSteri24MapCsv::Column CSteri24MapCsv::ColumnOf(const std::string& text) {
  std::string lower = Lower(text);
  // A name may stand anywhere in the text, in either case, and the first entry found wins:
  // "Datum/Zeit" is the date.
  for (const ColumnName& entry : kNames) {
    if (lower.find(entry.name) != std::string::npos) return entry.column;
  }
  return kUnknown;
}

int CSteri24MapCsv::ProcessLine(const std::string& line, CTokenHelper& helper) {
  std::vector<std::string> columns = Columns(line);
  if (ColumnOf(line) != kUnknown) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
      Column column = ColumnOf(columns[i]);
      // An unknown title leaves what an earlier header set at this position.
      if (column != kUnknown) columns_[static_cast<int>(i)] = column;
    }
    return 0;
  }
  int added = 0;
  for (const auto& [index, column] : columns_) {
    // A row shorter than the header gives just the columns it has.
    if (index >= static_cast<int>(columns.size())) continue;
    const char* text = columns[index].c_str();
    ++added;
    switch (column) {
      case kDate: helper.AddValue(CTokenValueDateStart(text, kGermanGermany)); break;
      case kTime: helper.AddValue(CTokenValueTimeStart(text, kGermanGermany)); break;
      case kSerial: helper.AddValue(CTokenValueDeviceId(text)); break;
      case kProgram: helper.AddValue(CTokenValueProgramName(text)); break;
      case kCounter: helper.AddValue(CTokenValueCycleCounter(text)); break;
      // Any number but zero is success; text without a leading number reads as 0 and so as
      // failure.
      case kSucceeded: helper.AddValue(CTokenValueSucceeded(std::atoi(text) != 0)); break;
      // The staff column helps to recognise a header but gives no value, so its count is taken
      // back.
      default: --added; break;
    }
  }
  return added;
}

}  // namespace kelo::parsers::certoclav
