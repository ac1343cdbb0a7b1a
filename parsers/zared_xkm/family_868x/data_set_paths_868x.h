// Where the values of the 868x design's data sets stand in the value maps:
// the prefix of a member's path in each data set, as the protocols name
// the sets ("KeloData<Resource>Content").
#pragma once

#include <string>

namespace kelo::parsers::zared_xkm {

inline const std::string kCyclePath = "KeloDataCycleContent|";
inline const std::string kIdentPath = "KeloDataIdentContent|";
inline const std::string kEventPath = "KeloDataEventItemContent|";

}  // namespace kelo::parsers::zared_xkm
