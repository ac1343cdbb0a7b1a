// The content codes a DataLive report may name its tracks by: each is a
// sensor the parser registers ("Sensor" and the code in three digits) and
// addresses its samples to by identifier. Compiled data, read only: every
// parser instance of the process shares it without a lock.
#pragma once

#include <array>
#include <cstddef>
#include <iterator>
#include <string>

#include "parsers/regex_module/regex_module_config.h"

namespace kelo::parsers::steelco_datalive {

struct ContentCode {
  int code;
  const char* name;
  const char* identifier;
};

// In ascending code order, which the lookups rely on.
inline constexpr ContentCode kContentCodes[] = {
    {1, "Sensor001", "{E326E001-DFDE-49C7-AA87-A18920A7BC14}"},
    {2, "Sensor002", "{E326E002-DFDE-49C7-AA87-A18920A7BC14}"},
    {3, "Sensor003", "{E326E003-DFDE-49C7-AA87-A18920A7BC14}"},
    {4, "Sensor004", "{E326E004-DFDE-49C7-AA87-A18920A7BC14}"},
    {5, "Sensor005", "{E326E005-DFDE-49C7-AA87-A18920A7BC14}"},
    {6, "Sensor006", "{E326E006-DFDE-49C7-AA87-A18920A7BC14}"},
    {7, "Sensor007", "{E326E007-DFDE-49C7-AA87-A18920A7BC14}"},
    {8, "Sensor008", "{E326E008-DFDE-49C7-AA87-A18920A7BC14}"},
    {9, "Sensor009", "{E326E009-DFDE-49C7-AA87-A18920A7BC14}"},
    {10, "Sensor010", "{E326E00A-DFDE-49C7-AA87-A18920A7BC14}"},
    {11, "Sensor011", "{E326E00B-DFDE-49C7-AA87-A18920A7BC14}"},
    {12, "Sensor012", "{E326E00C-DFDE-49C7-AA87-A18920A7BC14}"},
    {13, "Sensor013", "{E326E00D-DFDE-49C7-AA87-A18920A7BC14}"},
    {21, "Sensor021", "{E326E015-DFDE-49C7-AA87-A18920A7BC14}"},
    {30, "Sensor030", "{E326E01E-DFDE-49C7-AA87-A18920A7BC14}"},
    {31, "Sensor031", "{E326E01F-DFDE-49C7-AA87-A18920A7BC14}"},
    {32, "Sensor032", "{E326E020-DFDE-49C7-AA87-A18920A7BC14}"},
    {33, "Sensor033", "{E326E021-DFDE-49C7-AA87-A18920A7BC14}"},
    {34, "Sensor034", "{E326E022-DFDE-49C7-AA87-A18920A7BC14}"},
    {50, "Sensor050", "{E326E032-DFDE-49C7-AA87-A18920A7BC14}"},
    {51, "Sensor051", "{E326E033-DFDE-49C7-AA87-A18920A7BC14}"},
    {52, "Sensor052", "{E326E034-DFDE-49C7-AA87-A18920A7BC14}"},
    {60, "Sensor060", "{E326E03C-DFDE-49C7-AA87-A18920A7BC14}"},
    {70, "Sensor070", "{E326E046-DFDE-49C7-AA87-A18920A7BC14}"},
    {71, "Sensor071", "{E326E047-DFDE-49C7-AA87-A18920A7BC14}"},
    {72, "Sensor072", "{E326E048-DFDE-49C7-AA87-A18920A7BC14}"},
    {76, "Sensor076", "{E326E04C-DFDE-49C7-AA87-A18920A7BC14}"},
    {80, "Sensor080", "{E326E050-DFDE-49C7-AA87-A18920A7BC14}"},
    {81, "Sensor081", "{E326E051-DFDE-49C7-AA87-A18920A7BC14}"},
    {82, "Sensor082", "{E326E052-DFDE-49C7-AA87-A18920A7BC14}"},
    {90, "Sensor090", "{E326E05A-DFDE-49C7-AA87-A18920A7BC14}"},
    {91, "Sensor091", "{E326E05B-DFDE-49C7-AA87-A18920A7BC14}"},
    {92, "Sensor092", "{E326E05C-DFDE-49C7-AA87-A18920A7BC14}"},
    {192, "Sensor192", "{E326E0C0-DFDE-49C7-AA87-A18920A7BC14}"},
    {200, "Sensor200", "{E326E0C8-DFDE-49C7-AA87-A18920A7BC14}"},
    {201, "Sensor201", "{E326E0C9-DFDE-49C7-AA87-A18920A7BC14}"},
    {202, "Sensor202", "{E326E0CA-DFDE-49C7-AA87-A18920A7BC14}"},
    {203, "Sensor203", "{E326E0CB-DFDE-49C7-AA87-A18920A7BC14}"},
    {204, "Sensor204", "{E326E0CC-DFDE-49C7-AA87-A18920A7BC14}"},
    {205, "Sensor205", "{E326E0CD-DFDE-49C7-AA87-A18920A7BC14}"},
    {206, "Sensor206", "{E326E0CE-DFDE-49C7-AA87-A18920A7BC14}"},
    {207, "Sensor207", "{E326E0CF-DFDE-49C7-AA87-A18920A7BC14}"},
    {208, "Sensor208", "{E326E0D0-DFDE-49C7-AA87-A18920A7BC14}"},
    {209, "Sensor209", "{E326E0D1-DFDE-49C7-AA87-A18920A7BC14}"},
};

// The same rows as the configuration registers its sensors.
inline constexpr auto kSensors = [] {
  std::array<regex::RegexSensor, std::size(kContentCodes)> sensors{};
  for (std::size_t i = 0; i < std::size(kContentCodes); ++i) {
    sensors[i] = {kContentCodes[i].name, kContentCodes[i].identifier};
  }
  return sensors;
}();

// The row of a known code, or null.
const ContentCode* FindContentCode(int code);

// The identifiers of the known codes not in `used` (ascending codes, ":"
// between them): the sensors a report carries no curve for.
template <class Codes>
std::string UnusedSensors(const Codes& used) {
  std::string list;
  for (const ContentCode& row : kContentCodes) {
    if (used.count(row.code) != 0) continue;
    if (!list.empty()) list += ':';
    list += row.identifier;
  }
  return list;
}

}  // namespace kelo::parsers::steelco_datalive
