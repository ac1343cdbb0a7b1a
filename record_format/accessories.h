// The accessories and loads of a record: entries of three values each,
// under unique (compact GUID) names. The loads keep their second value in
// property 6 and their third in property 5.
#pragma once

#include "record_format/field.h"
#include "record_format/section_table.h"

namespace kelo::record_format {

// Where an entry keeps its first, second and third value.
struct ValueTriple {
  AnyField first;
  AnyField second;
  AnyField third;
};

namespace accessories {
inline constexpr Section kSection = Section::Accessories;
inline constexpr Section kEntry = Section::Accessory;
inline constexpr ValueTriple kValues{{4}, {5}, {6}};
}  // namespace accessories

namespace loads {
inline constexpr Section kSection = Section::Loads;
inline constexpr Section kEntry = Section::Load;
inline constexpr ValueTriple kValues{{4}, {6}, {5}};
}  // namespace loads

}  // namespace kelo::record_format
