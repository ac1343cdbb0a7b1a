// The string ids of the SteelCo device module; its texts are in
// steelco_strings.cpp, joined to the kit's and the framework's.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::devices::steelco {

enum SteelCoStringId : UINT {
  IDS_PREFIX_DS_DA = 2002,
  IDS_TYPE_DS_DA_TEXT = 2003,
  IDS_TYPE_DS_DA_GRAPHIC = 2004,
  IDS_PREFIX_DS50 = 2012,
  IDS_TYPE_DS50 = 2013,
  IDS_PREFIX_DRS50 = 2022,
  IDS_TYPE_DRS50 = 2023,
  IDS_PREFIX_DATALIVE_VS = 2032,
  IDS_TYPE_DATALIVE_VS = 2033,
  IDS_PREFIX_TTA23 = 2042,
  IDS_TYPE_TTA23 = 2043,
  IDS_PREFIX_DATALIVE_DS = 2052,
  IDS_TYPE_DATALIVE_DS = 2053,
  IDS_TTA23_FIRST = 2300,     // "PTC 1" ... "H2O CONDUC" (2311)
  IDS_DATALIVE_SENSOR = 4000,  // + the sensor's number
};

}  // namespace kelo::devices::steelco
