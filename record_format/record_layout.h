// The stored layout of a record file in one table: every section with the
// properties that the system's readers and writers know, each with its
// stored form and its absent value. Record files exist in the field, so
// this table must not change; a test pins it.
#pragma once

#include <span>

#include "record_format/field.h"
#include "record_format/section_table.h"

namespace kelo::record_format {

struct SectionLayout {
  Section section;
  std::span<const FieldInfo> fields;
};

std::span<const SectionLayout> RecordLayout();

}  // namespace kelo::record_format
