// The element tree a documentation file shows: which names it accepts,
// the class of each element, the children each lists and the section of
// the reader behind each element's properties.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/guid.h"
#include "storage/filesystem/file_vario.h"
#include "storage/filesystem/variosoft_ids.h"

namespace kelo::filesystem::vario {

// The element a name stands for, compared exactly; any name beginning
// with the sensor prefix is a sensor.
VariosoftElement ElementOf(std::u16string_view name);
// The index (number - 1) of a sensor name, or nothing for a name that is
// no sensor name or has no number from 1 on.
std::optional<ULONG> SensorIndex(std::u16string_view name);
// Whether any element may open this name as a child storage.
bool IsOpenable(std::u16string_view name);
// The class an element reports; all zeros for names outside the tree.
CLSID ClassOf(std::u16string_view name);
// The child at a position of an element's listing.
std::optional<std::u16string> ChildAt(const CFileVario& file, std::u16string_view name, ULONG position);
// The reader's section behind an element's properties, or null.
const VariosoftPropertyMap* PropertiesOf(const CFileVario& file, std::u16string_view name);

}  // namespace kelo::filesystem::vario
