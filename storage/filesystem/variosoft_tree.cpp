/*
 * Answers questions about the record tree from an element's name, alone or together with the
 * loaded file. ElementOf turns the name into an element, and the open, class, child and property
 * lookups branch on that result. Sensors are the part that varies: their names carry a number from
 * 1, which SensorIndex turns into a position from 0 in the file's sensor list.
 */
#include "storage/filesystem/variosoft_tree.h"

namespace kelo::filesystem::vario {

namespace {

constexpr VariosoftElement kDeviceChildren[] = {VariosoftElement::kInformation, VariosoftElement::kProcessData,
                                                VariosoftElement::kSensors, VariosoftElement::kDisplay,
                                                VariosoftElement::kUserDefined};

const VariosoftElementInfo& InfoOf(VariosoftElement element) {
  for (const VariosoftElementInfo& info : kVariosoftElements)
    if (info.element == element) return info;
  return kVariosoftElements[0];
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

}  // namespace

VariosoftElement ElementOf(std::u16string_view name) {
  // Tested before the table, so "Sensor", "Sensor 3" and "Sensors" all count as a sensor, while
  // "0200.Sensors" is found by its exact name. An empty name matches the root.
  if (name.starts_with(kVariosoftSensorPrefix)) return VariosoftElement::kSensor;
  for (const VariosoftElementInfo& info : kVariosoftElements)
    if (info.name == name) return info.element;
  return VariosoftElement::kUnknown;
}

// Blanks before the number are skipped and reading stops at the first non-digit: "Sensor 12" gives
// 11 and "Sensor3x" gives 2. A missing number or a zero gives no index.
std::optional<ULONG> SensorIndex(std::u16string_view name) {
  if (!name.starts_with(kVariosoftSensorPrefix)) return std::nullopt;
  name.remove_prefix(kVariosoftSensorPrefix.size());
  while (!name.empty() && IsBlank(name.front())) name.remove_prefix(1);
  ULONGLONG number = 0;
  for (char16_t c : name) {
    if (c < u'0' || c > u'9') break;
    number = number * 10 + static_cast<ULONGLONG>(c - u'0');
    // Checked after each digit, so the 64-bit number cannot overflow however long the name is.
    if (number > 0xFFFFFFFFull) return std::nullopt;
  }
  if (number == 0) return std::nullopt;
  return static_cast<ULONG>(number - 1);
}

// Judges the name alone: "Sensor 9" passes however few sensors the file has.
bool IsOpenable(std::u16string_view name) {
  switch (ElementOf(name)) {
    case VariosoftElement::kSensor: return SensorIndex(name).has_value();
    case VariosoftElement::kRoot:
    case VariosoftElement::kUnknown: return false;
    default: return true;
  }
}

CLSID ClassOf(std::u16string_view name) {
  const VariosoftElement element = ElementOf(name);
  // InfoOf falls back to the root's entry, so without this test an unknown name would get the
  // device class.
  if (element == VariosoftElement::kUnknown) return GUID_NULL;
  return InfoOf(element).clsid;
}

std::optional<std::u16string> ChildAt(const CFileVario& file, std::u16string_view name, ULONG position) {
  switch (ElementOf(name)) {
    case VariosoftElement::kRoot:
      if (position == 0) return std::u16string(InfoOf(VariosoftElement::kDevice).name);
      return std::nullopt;
    case VariosoftElement::kDevice:
      if (position < std::size(kDeviceChildren)) return std::u16string(InfoOf(kDeviceChildren[position]).name);
      return std::nullopt;
    case VariosoftElement::kDisplay:
      if (position == 0) return std::u16string(InfoOf(VariosoftElement::kChart).name);
      return std::nullopt;
    case VariosoftElement::kSensors: {
      if (position >= file.GetSensorList().size()) return std::nullopt;
      // Widened before adding, so the highest position cannot wrap to 0. Position 0 gives
      // "Sensor1", which SensorIndex maps back to 0.
      const std::string number = std::to_string(ULONGLONG{position} + 1);
      return std::u16string(kVariosoftSensorPrefix) + std::u16string(number.begin(), number.end());
    }
    default: return std::nullopt;
  }
}

const VariosoftPropertyMap* PropertiesOf(const CFileVario& file, std::u16string_view name) {
  switch (ElementOf(name)) {
    case VariosoftElement::kInformation: return &file.GetInformation();
    case VariosoftElement::kProcessData: return &file.GetProcessData();
    case VariosoftElement::kDisplay: return &file.GetDisplay();
    case VariosoftElement::kChart: return &file.GetChart();
    case VariosoftElement::kSensors: return &file.GetSensors();
    case VariosoftElement::kUserDefined: return &file.GetUserFields();
    case VariosoftElement::kSensor: {
      const std::optional<ULONG> index = SensorIndex(name);
      // The number in a name may lie past the end of the list, so it is checked before indexing.
      if (!index || *index >= file.GetSensorList().size()) return nullptr;
      return &file.GetSensorList()[*index];
    }
    default: return nullptr;
  }
}

}  // namespace kelo::filesystem::vario
