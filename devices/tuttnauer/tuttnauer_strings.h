// The string ids of the Tuttnauer device module; its texts are in
// tuttnauer_strings.cpp, joined to the kit's and the framework's.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::devices::tuttnauer {

enum TuttnauerStringId : UINT {
  IDS_PROJECT = 100,
  IDS_PREFIX_NOVA = 2002,
  IDS_TYPE_NOVA = 2003,
  IDS_PREFIX_PCS = 2004,
  IDS_TYPE_EL = 2005,
  IDS_TYPE_EA = 2006,
  IDS_PREFIX_BYTEBUS = 2007,
  IDS_TYPE_BYTEBUS = 2008,
  IDS_PREFIX_LAVA = 2009,
  IDS_TYPE_LAVA_DRS = 2010,
  IDS_TYPE_LAVA_DS = 2011,
  IDS_PREFIX_ELARA_11 = 2012,
  IDS_TYPE_ELARA_11 = 2013,
  IDS_PREFIX_ELARA_10 = 2014,
  IDS_TYPE_ELARA_10 = 2015,
  IDS_TYPE_EHS = 2016,
  IDS_TYPE_EVB = 2017,
  IDS_PREFIX_TIVA = 2030,
  IDS_TYPE_TIVA_TEXT = 2031,
  IDS_TYPE_TIVA_GRAPHIC = 2032,
  IDS_PREFIX_TAW = 2040,
  IDS_TYPE_EDGE = 2041,
  IDS_TYPE_LAB = 2042,
  IDS_TYPE_TOP = 2043,
  IDS_PREFIX_TIVA_8 = 2051,
  IDS_TYPE_TIVA_8 = 2053,
};

}  // namespace kelo::devices::tuttnauer
