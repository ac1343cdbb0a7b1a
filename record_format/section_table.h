// The names and class GUIDs of the sections of records, devices and the
// other files of the store model. A node is identified by its class GUID;
// the name is the one under which a missing section is created. Every store
// class takes its identity from this one table.
#pragma once

#include <cstddef>
#include <span>

namespace kelo::record_format {

struct SectionInfo {
  const char* name;      // null for a node without a fixed name
  const char* class_id;  // braced, compared exactly (one GUID is lower case)
  const char* store_class;  // null where the store model has no class
};

// Rows of the table, in table order: the sections of a record and its device,
// then the measurement sections, then the further sections that the store
// classes open by their own classes.
enum class Section : int {
  Devices,
  Device,
  Information,
  Components,
  AddOns,
  ProcessData,
  StreamData,
  StreamLog,
  Stages,
  Stage,
  Statistics,
  Statistic,
  Display,
  Chart,
  Clearing,
  StreamSignature,
  Record,
  Runtimes,
  Runtime,
  Modules,
  Module,
  CounterList,
  Counter,
  Accessories,
  Accessory,
  Loads,
  Load,
  SealLimits,
  SealMisc,
  // Measurement sections.
  Sensors,
  Sensor,
  Evaluations,
  Evaluation,
  CalculatedValues,
  CalculatedValue,
  Lines,
  Line,
  TimeLine,
  // Further sections.
  UserFields,
  RoutineTest,
  RoutineTestFile,
  RecordsTable,
  Output,
  OutputOptions,
  OutputOptionsHardcopy,
  OutputOptionsPdf,
  OutputOptionsLabel,
  Signatory,
  Certificate,
  Signature,
  SignatureAlternative,
  PermissionObject,
  Unknown,
  Count_
};

// The record and device sections, the measurement sections and the further
// sections, each in table order.
std::span<const SectionInfo> RecordSections();
std::span<const SectionInfo> MeasurementSections();
std::span<const SectionInfo> FurtherSections();

const SectionInfo& GetSection(Section section);
inline const char* SectionName(Section section) { return GetSection(section).name; }
inline const char* SectionClass(Section section) { return GetSection(section).class_id; }

}  // namespace kelo::record_format
