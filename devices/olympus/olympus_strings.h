// The string ids of the Olympus device module; its texts are in
// olympus_strings.cpp, joined to the kit's and the framework's.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::devices::olympus {

enum OlympusStringId : UINT {
  IDS_PROJECT = 100,
  IDS_LINE_3 = 1303,  // to 1308: "Caractéristique 3" to "8"
  IDS_COMPANY_OLYMPUS = 2001,
  IDS_PREFIX_QUORVANE = 2010,
  IDS_TYPE_QUORVANE = 2012,
  IDS_PREFIX_ETD3 = 2020,
  IDS_TYPE_ETD3 = 2022,
  IDS_PREFIX_MINI = 2030,
  IDS_TYPE_MINI = 2032,
  IDS_PREFIX_ETD2 = 2040,
  IDS_TYPE_ETD2 = 2042,
  IDS_PREFIX_REPORTER = 2050,
  IDS_TYPE_REPORTER = 2052,
  IDS_WASHING_ZONE = 2201,
  IDS_WATER = 2202,
  IDS_AIR = 2203,
  IDS_LEAK_PRESSURE_1 = 2204,
  IDS_LEAK_PRESSURE_2 = 2205,
  IDS_LINE_80 = 2301,
  IDS_LINE_60 = 2302,
  IDS_LINE_45 = 2303,
  IDS_LINE_58 = 2304,
  IDS_SUBTYPE = 16400,
  IDS_TYPE_NTC = 30154,
};

}  // namespace kelo::devices::olympus
