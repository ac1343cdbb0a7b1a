/*
 * Builds the cache column names of record properties and checks texts that claim to be such names.
 * The keys of the fixed column numbers come from a table, by way of the same MakeColumnKey that
 * callers use for single properties, so both agree.
 */
#include "views/file_list/core/record_columns.h"

#include <array>
#include <string>

#include "platform/corelib/storage_client/property_key.h"

namespace kelo::views::file_list {

using kelo::corelib::CPropertyKey;

namespace {

struct FixedColumn {
  int number;
  const char* section;
  std::uint32_t id;
};

constexpr std::array<FixedColumn, 12> kFixedColumns = {{
    {1, section::kDeviceInformation, 6},  {2, section::kDeviceInformation, 10}, {3, section::kDeviceInformation, 4},
    {4, section::kProcessData, 7},        {5, section::kProcessData, 4},        {6, section::kProcessData, 5},
    {7, section::kProcessData, 6},        {8, section::kProcessData, 8},        {9, section::kClearing, 6},
    {10, section::kDeviceInformation, 12}, {11, section::kProcessData, 9},      {13, section::kClearing, 5},
}};

struct FixedKeys {
  // Slots 0 and 12 have no table entry and stay empty, so GetColumnKey gives an empty key for them
  // without a test of its own.
  std::array<std::string, 14> by_number;
  FixedKeys() {
    for (const FixedColumn& column : kFixedColumns) by_number[column.number] = MakeColumnKey(column.section, column.id);
  }
};

const FixedKeys& Keys() {
  // Built on the first call; the language lets one thread build it while others wait.
  static const FixedKeys keys;
  return keys;
}

}  // namespace

bool IsDateType(std::uint32_t type) {
  return type == display_type::kDate || type == display_type::kTime || type == display_type::kDateTime;
}

std::string MakeColumnKey(const char* section_class, std::uint32_t id) {
  CString key = CPropertyKey::MakeKey(section_class, id, nullptr);
  return key.GetLength() == 0 ? std::string() : "F" + std::string(key.GetString());
}

std::string MakeNamedColumnKey(const char* section_class, std::string_view name) {
  // Copied because c_str() needs a terminated text, which a string_view need not be.
  const std::string text(name);
  if (text.empty()) return {};
  CString key = CPropertyKey::MakeKey(section_class, 0, text.c_str());
  return key.GetLength() == 0 ? std::string() : "F" + std::string(key.GetString());
}

bool IsColumnKey(std::string_view key) {
  // 29 is "F", 26 characters, "_" and one digit; 38 leaves room for ten digits, as many as the
  // largest 32-bit id, 4294967295, has.
  if (key.size() < 29 || key.size() > 38 || key[0] != 'F' || key[27] != '_') return false;
  for (std::size_t i = 1; i < 27; ++i) {
    const char c = key[i];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '5'))) return false;
  }
  for (std::size_t i = 28; i < key.size(); ++i)
    if (key[i] < '0' || key[i] > '9') return false;
  return true;
}

const std::string& GetColumnKey(int column) {
  // Static, because the returned reference must outlive the call.
  static const std::string kNone;
  if (column < 0 || column >= static_cast<int>(Keys().by_number.size())) return kNone;
  return Keys().by_number[column];
}

const std::string& CycleCounterKey() { return GetColumnKey(10); }

}  // namespace kelo::views::file_list
