// The elements of the three documents of a Zared KS washer's data
// interface (device information, curve pages, protocol) by tag id, and the
// keys of the values the parse data keeps itself.
#pragma once

#include "parsers/xml_input/xml_tag_map.h"

namespace kelo::parsers::zared_ks {

enum KsTag : int {
  kTagInfo = 0,
  kTagSerialNumber = 1,
  kTagDeviceType = 2,
  kTagFirstSoftware = 3,
  kTagLastSoftware = 18,
  kTagGraphic = 19,
  kTagGraphicId = 20,
  kTagGraphicState = 21,
  kTagGraphicStart = 22,
  kTagGraphicEnd = 23,
  kTagRecordOffset = 24,
  kTagRecordLength = 25,
  kTagRecordTotal = 26,
  kTagRecordInterval = 27,
  kTagRecordTable = 28,
  kTagRecord = 29,
  kTagRecordValue = 30,
  kTagBlock = 31,
  kTagBlockId = 32,
  kTagBlockState = 33,
  kTagBlockStart = 34,
  kTagBlockEnd = 35,
  kTagEventCount = 36,
  kTagProgramText = 37,
  kTagProgramType = 38,
  kTagResultCode = 39,
  kTagResultText = 40,
  kTagResultSprayArms = 41,
  kTagResultPressure = 42,
  kTagResultA0 = 43,
  kTagResultConductivity = 44,
  kTagEventItem = 45,
  kTagFreeProgramName = 47,
  kTagProgramName = 48,
  kTagCycleId = 49,
};

class CXmlTagMapZaredKs : public CXmlTagMap {
 public:
  CXmlTagMapZaredKs();
};

}  // namespace kelo::parsers::zared_ks
