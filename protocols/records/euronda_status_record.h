// The status record the autoclave poll fills and hands to the parser: head
// (magic 0xFEED, length 159, 1), up-time in 10 ms, the machine name, twelve
// machine fields, five sensor names, and an 8-bit sum of all bytes before
// it. Every text sits zero-padded and zero-terminated in its space.
#pragma once

#include <array>
#include <string_view>

#include "platform/base/wintypes.h"

namespace kelo::euronda {

struct TextField {
  WORD offset;
  WORD space;  // the characters it holds, plus the terminating zero
};

inline constexpr WORD kRecordSize = 159;
inline constexpr WORD kUptimeOffset = 5;
inline constexpr WORD kSumOffset = 158;
inline constexpr TextField kMachineName{13, 22};
inline constexpr std::array<TextField, 12> kMachineFields{{
    {35, 9}, {44, 9}, {53, 7}, {60, 9}, {69, 7}, {76, 5}, {81, 5}, {86, 5}, {91, 3}, {94, 3}, {97, 3}, {100, 3}}};
// Sensors 0 to 3 and 5; sensor 4 is never asked.
inline constexpr std::array<TextField, 5> kSensorNames{{{103, 11}, {114, 11}, {125, 11}, {136, 11}, {147, 11}}};

class CStatusRecord {
 public:
  // Zeros with the head set.
  void Clear();
  // The text cut to the field's space, the rest of it zero.
  void SetText(TextField field, std::string_view text);
  // Writes the up-time and the sum byte.
  void Finish(ULONGLONG hundredths);
  const BYTE* GetData() const { return bytes_.data(); }

 private:
  std::array<BYTE, kRecordSize> bytes_{};
};

}  // namespace kelo::euronda
