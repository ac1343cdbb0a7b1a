// The string ids of the SHP device module; its texts are in
// shp_strings.cpp, joined to the kit's and the framework's.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::devices::shp {

enum ShpStringId : UINT {
  IDS_PREFIX = 2020,
  IDS_TYPE_25_OLD_TK = 2030,
  IDS_TYPE_25_TK = 2033,
  IDS_TYPE_25_TR = 2034,
  IDS_TYPE_55_TK = 2036,
  IDS_TYPE_55_TR = 2037,
  IDS_TYPE_55_TF = 2038,
  // The maker's sensor abbreviations.
  IDS_TK = 2221,
  IDS_TR = 2222,
  IDS_PK = 2223,
  IDS_TG = 2224,
  IDS_TN1 = 2225,
  IDS_TN2 = 2226,
  IDS_TF = 2227,
  IDS_TM1 = 2228,
  IDS_TM2 = 2229,
  IDS_TPP = 2230,
  IDS_TO = 2231,
  IDS_TM = 2232,
  IDS_PG = 2233,
  IDS_WQ = 2234,
};

}  // namespace kelo::devices::shp
