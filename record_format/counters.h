// The counters of a device ("Counters"): running totals that outlive single
// cycles, one child per counter, named by the counter.
#pragma once

#include "record_format/field.h"
#include "record_format/section_table.h"

namespace kelo::record_format::counters {

inline constexpr Section kSection = Section::CounterList;
inline constexpr Section kEntry = Section::Counter;
inline constexpr LPCSTR kStorageName = "Counters";
// The caption, of the list and of every counter.
inline constexpr CaptionField kCaption{3};

// Counter properties.
// A duration in days for kinds 1 and 2, a number for kinds 3 and 4.
inline constexpr AnyField kValue{4};
inline constexpr UnsignedField kKind{5};

enum Kind : ULONG {
  kOperatingTime = 1,
  kRemainingTime = 2,
  kCount = 3,
  kEvents = 4,
};

// The fixed names under which device modules make their common counters.
inline constexpr LPCSTR kTotalRunTime = "U0eapu3oCvcru5shIm5jaev0Dg";  // kind 1, programme hours
inline constexpr LPCSTR kCycles = "X1n2kb01VsjjevksIb0pefjfRh";        // kind 3, number of loads
inline constexpr LPCSTR kDryingTime = "Uqfsm2t34l21enk4Nuqlowna3f";    // kind 1, drying hours
inline constexpr LPCSTR kNames[] = {kTotalRunTime, kCycles, kDryingTime};

}  // namespace kelo::record_format::counters
