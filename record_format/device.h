// The device section: the description of a configured device in the device
// list, and its copy in every record that the device wrote.
#pragma once

#include "record_format/field.h"
#include "record_format/section_table.h"

namespace kelo::record_format::device {

inline constexpr Section kSection = Section::Device;

// The device's GUID in braces; the program run times are kept under it.
inline constexpr TextField kDeviceGuid{4};
// The GUID in braces that names the device's folder below the record folders.
inline constexpr TextField kFolderGuid{5};
// A number the device framework writes (as 6) and nothing reads for a meaning.
inline constexpr UnsignedField kValue6{6};

}  // namespace kelo::record_format::device
