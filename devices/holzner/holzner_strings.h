// The string ids of the Holzner device module; its texts are in
// holzner_strings.cpp, joined to the kit's and the framework's.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::devices::holzner {

enum HolznerStringId : UINT {
  IDS_PREFIX_GENERIC = 2010,
  IDS_TYPE_GENERIC = 2011,
  IDS_PREFIX_DSM = 2020,
  IDS_TYPE_DSM = 2021,
  IDS_PREFIX_ECO = 2030,
  IDS_TYPE_ECO = 2031,
  IDS_FLOW_TEMPERATURE = 2201,
  IDS_FLOW_TEMPERATURE_2 = 2202,
  IDS_BOTTLE_TEMPERATURE_1 = 2203,
  IDS_BOTTLE_TEMPERATURE_2 = 2204,
  IDS_CONTAINER_TEMPERATURE = 2205,
  IDS_CHAMBER_CONTROLLER = 2301,
  IDS_CHAMBER_PC = 2302,
  IDS_TEMPERATURE_T6 = 2304,
};

}  // namespace kelo::devices::holzner
