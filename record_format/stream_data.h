// The stream-data section ("StreamData") of a record: one stream, named
// like the section, that keeps the device's text output line by line.
#pragma once

#include "record_format/field.h"
#include "record_format/section_table.h"

namespace kelo::record_format::stream_data {

inline constexpr Section kSection = Section::StreamData;

// A number the writer was made with; written only when it is not 0.
inline constexpr UnsignedField kParameter{4};

}  // namespace kelo::record_format::stream_data
