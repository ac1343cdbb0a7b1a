// The record sections the list reads, the keys of their properties as
// cache column names, and the fixed column numbers callers name them by.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelo::views::file_list {

namespace section {
inline constexpr const char* kDeviceCopy = "{13A66127-23AF-4680-867E-3C06B57F0887}";
inline constexpr const char* kDeviceInformation = "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}";
inline constexpr const char* kProcessData = "{6F997261-A60A-482F-9245-E28D65718E72}";
inline constexpr const char* kClearing = "{C78ABE32-D173-4AC7-9B67-B9B4FD6F1E22}";
inline constexpr const char* kUserFields = "{14CD5392-E791-4E60-A1A4-5A16D5C1F879}";
inline constexpr const char* kRoutineTest = "{3A9971DF-CFFD-4223-A669-8F5D0B0FCE27}";
inline constexpr const char* kServiceNote = "{DB1D56DD-77EE-4A5D-907E-427D2E165B29}";
}  // namespace section

// Display type codes of properties.
namespace display_type {
inline constexpr std::uint32_t kText = 0x10000;
inline constexpr std::uint32_t kDate = 0x80000;
inline constexpr std::uint32_t kTime = 0x90000;
inline constexpr std::uint32_t kDateTime = 0xA0000;
inline constexpr std::uint32_t kNumber = 0xC0000;
inline constexpr std::uint32_t kSpan = 0xF0000;
}  // namespace display_type

bool IsDateType(std::uint32_t type);

// "F", the compact name of the section class, "_" and the property id or
// the hash of its name; empty for a class text that is no GUID.
std::string MakeColumnKey(const char* section_class, std::uint32_t id);
std::string MakeNamedColumnKey(const char* section_class, std::string_view name);

// Whether a text may stand as a column name in a statement: "F", 26 of
// [A-Za-z0-5], "_" and one to ten digits. Keys read from files and from
// filters are held to this before they reach any SQL text.
bool IsColumnKey(std::string_view key);

// The key of a fixed column number (1 to 11 and 13); empty for any other.
const std::string& GetColumnKey(int column);

// The cycle counter's column sorts numerically.
const std::string& CycleCounterKey();

// The fixed columns that show a record's state and its start, where a
// damaged file's row shows the same of the file.
inline constexpr int kStateColumn = 4;
inline constexpr int kStartColumn = 5;

}  // namespace kelo::views::file_list
