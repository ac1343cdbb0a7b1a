// The table of the service programs' names (see service_programs.cpp).
#pragma once

#include <cstddef>

namespace kelo::parsers::zared {

inline constexpr std::size_t kServicePrograms = 19;
inline constexpr std::size_t kServiceSpellings = 13;
extern const char* const kServiceProgramNames[kServicePrograms][kServiceSpellings];

}  // namespace kelo::parsers::zared
