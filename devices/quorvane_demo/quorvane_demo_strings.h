// The string ids of the demonstration device module; its texts are in
// quorvane_demo_strings.cpp, joined to the kit's and the framework's.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::devices::quorvane_demo {

enum QuorvaneDemoStringId : UINT {
  IDS_PROJECT = 100,
  IDS_PREFIX_GENERIC = 2010,
  IDS_TYPE_GENERIC = 2011,
  IDS_PREFIX_PROFITRONIC = 2020,
  IDS_TYPE_PROFITRONIC = 2021,
  IDS_PREFIX_PS = 2030,
  IDS_TYPE_PS = 2031,
  IDS_GENERIC_TEMPERATURE = 2201,
  IDS_GENERIC_PRESSURE = 2202,
  IDS_WASH_TEMPERATURE = 2210,
  IDS_AIR_INSIDE = 2211,
  IDS_AIR_OUTSIDE = 2212,
  IDS_SUPERHEATER = 2213,
  IDS_A0 = 2214,
  IDS_CONDUCTIVITY = 2215,
  IDS_DRYING_AIR = 2216,
  IDS_PS_TEMPERATURE = 2220,
  IDS_PS_PRESSURE = 2221,
  IDS_PS_JACKET = 2222,
  IDS_LINE_80 = 2301,
  IDS_LINE_60 = 2302,
  IDS_TYPE_NTC = 30154,
};

}  // namespace kelo::devices::quorvane_demo
