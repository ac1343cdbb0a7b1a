/*
 * Maps each record section to the class it is opened by and the name it is created under. One
 * static table holds the rows; GetSection picks a row by the section's enum value and AllSections
 * spans the whole table. The functions at the end bypass the table and take the classes of the
 * device, of run times and of entries inside sections straight from the store model.
 */
#include "parsers/framework/record_layout.h"

#include <iterator>

#include "contracts/device_ids.h"
#include "record_format/section_table.h"

namespace kelo::parsers::layout {
namespace {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;

// The connection and its protocol parameters are not in the store model's
// table; the device ids hold them.
constexpr const char* kConnectionClass = kelo::devices::kClassConnection;
constexpr const char* kProtocolParametersClass = kelo::devices::kClassProtocolParameters;

// Rows must stand in the order of RecordSection, because the enum value is the index: Stages is 6
// and so reads the seventh row. The table is a function static, so references and spans into it
// stay valid after the call.
const SectionLayout* Table() {
  static const SectionLayout table[] = {
      {RecordSection::DeviceInformation, SectionClass(Section::Information), nullptr},
      {RecordSection::Connection, kConnectionClass, nullptr},
      {RecordSection::ProtocolParameters, kProtocolParametersClass, nullptr},
      {RecordSection::Sensors, SectionClass(Section::Sensors), nullptr},
      {RecordSection::ProcessData, SectionClass(Section::ProcessData), SectionName(Section::ProcessData)},
      {RecordSection::StreamData, SectionClass(Section::StreamData), SectionName(Section::StreamData)},
      {RecordSection::Stages, SectionClass(Section::Stages), SectionName(Section::Stages)},
      {RecordSection::Statistics, SectionClass(Section::Statistics), SectionName(Section::Statistics)},
      {RecordSection::CalculatedValues, SectionClass(Section::CalculatedValues),
       SectionName(Section::CalculatedValues)},
      {RecordSection::Counters, SectionClass(Section::CounterList), nullptr},
      {RecordSection::Accessories, SectionClass(Section::Accessories), SectionName(Section::Accessories)},
      {RecordSection::Loads, SectionClass(Section::Loads), SectionName(Section::Loads)},
      {RecordSection::Lines, SectionClass(Section::Lines), SectionName(Section::Lines)},
      {RecordSection::TimeLine, SectionClass(Section::TimeLine), SectionName(Section::TimeLine)},
  };
  // Catches a section added without its row, or the reverse, but compares only the counts; two
  // swapped rows still compile.
  static_assert(std::size(table) == static_cast<std::size_t>(RecordSection::Count_));
  return table;
}

}  // namespace

// The section must be a real one: Count_ is the number of rows and would index one past the last.
const SectionLayout& GetSection(RecordSection section) { return Table()[static_cast<int>(section)]; }

std::span<const SectionLayout> AllSections() {
  return std::span(Table(), static_cast<std::size_t>(RecordSection::Count_));
}

const char* DeviceClass() { return SectionClass(Section::Device); }
const char* StageEntryClass() { return SectionClass(Section::Stage); }
const char* StatisticEntryClass() { return SectionClass(Section::Statistic); }
const char* AccessoryEntryClass() { return SectionClass(Section::Accessory); }
const char* LoadEntryClass() { return SectionClass(Section::Load); }
const char* RuntimesClass() { return SectionClass(Section::Runtimes); }
const char* RuntimeEntryClass() { return SectionClass(Section::Runtime); }

}  // namespace kelo::parsers::layout
