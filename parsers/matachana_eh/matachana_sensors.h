// The sample columns of a Matachana history file and the sensors they
// feed: the record's sensor name and the class id the samples are keyed
// by, in the order the configuration registers them.
#pragma once

namespace kelo::parsers::matachana {

// Ties each column to its sensor in one table, so that the two loops over it agree:
// CMatachanaEhConfig::RegisterSensors announces name and id, and CRecordsReader::ReadLine looks up
// the column and emits its cell under the same id. A row added here therefore takes effect in
// both.
struct SampleColumn {
  // Compared exactly, case included, with the names in the section's header line. A file without
  // the column yields no samples for that sensor.
  const char* column;
  const char* name;
  const char* sensor;
};

// The ids count up in decimal digits, not hexadecimal: Sensor10 ends its first group in 7F39 and
// Sensor11 in 7F40. Each id must stay unique, or two columns would feed one sensor.
inline constexpr SampleColumn kSampleColumns[] = {
    {"TCC", "Sensor01", "{4E8B7F30-7505-44E5-B672-45341738EDB0}"},
    {"TCCD", "Sensor02", "{4E8B7F31-7505-44E5-B672-45341738EDB0}"},
    {"TCT", "Sensor03", "{4E8B7F32-7505-44E5-B672-45341738EDB0}"},
    {"TL1C", "Sensor04", "{4E8B7F33-7505-44E5-B672-45341738EDB0}"},
    {"TL1D", "Sensor05", "{4E8B7F34-7505-44E5-B672-45341738EDB0}"},
    {"TL2C", "Sensor06", "{4E8B7F35-7505-44E5-B672-45341738EDB0}"},
    {"TL2D", "Sensor07", "{4E8B7F36-7505-44E5-B672-45341738EDB0}"},
    {"TL3C", "Sensor08", "{4E8B7F37-7505-44E5-B672-45341738EDB0}"},
    {"TL3D", "Sensor09", "{4E8B7F38-7505-44E5-B672-45341738EDB0}"},
    {"TL4C", "Sensor10", "{4E8B7F39-7505-44E5-B672-45341738EDB0}"},
    {"TL4D", "Sensor11", "{4E8B7F40-7505-44E5-B672-45341738EDB0}"},
    {"TCOND", "Sensor12", "{4E8B7F41-7505-44E5-B672-45341738EDB0}"},
    {"TAIR", "Sensor13", "{4E8B7F42-7505-44E5-B672-45341738EDB0}"},
    {"TPUMP", "Sensor14", "{4E8B7F43-7505-44E5-B672-45341738EDB0}"},
    {"THEX", "Sensor15", "{4E8B7F44-7505-44E5-B672-45341738EDB0}"},
    {"PCC", "Sensor16", "{4E8B7F45-7505-44E5-B672-45341738EDB0}"},
    {"PCD", "Sensor17", "{4E8B7F46-7505-44E5-B672-45341738EDB0}"},
    {"PLOAD", "Sensor18", "{4E8B7F47-7505-44E5-B672-45341738EDB0}"},
    {"PJACK", "Sensor19", "{4E8B7F48-7505-44E5-B672-45341738EDB0}"},
    {"PGEN", "Sensor20", "{4E8B7F49-7505-44E5-B672-45341738EDB0}"},
    {"ANO0", "Sensor21", "{4E8B7F50-7505-44E5-B672-45341738EDB0}"},
    {"ANO1", "Sensor22", "{4E8B7F51-7505-44E5-B672-45341738EDB0}"},
    {"ANO2", "Sensor23", "{4E8B7F52-7505-44E5-B672-45341738EDB0}"},
    {"ANO3", "Sensor24", "{4E8B7F53-7505-44E5-B672-45341738EDB0}"},
    {"TFC", "Sensor25", "{4E8B7F54-7505-44E5-B672-45341738EDB0}"},
    {"TFD", "Sensor26", "{4E8B7F55-7505-44E5-B672-45341738EDB0}"},
};

}  // namespace kelo::parsers::matachana
