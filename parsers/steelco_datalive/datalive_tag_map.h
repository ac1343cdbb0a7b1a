// The elements of a DataLive logger report by tag id: the report, its
// information and header, the two sample sections, the events and the
// consumptions. Paths compare exactly; a path not listed is kUnknown.
#pragma once

#include "parsers/xml_input/xml_tag_map.h"

namespace kelo::parsers::steelco_datalive {

enum DataLiveTag : int {
  kTagReport = 0,
  kTagInfo = 1,
  kTagApplication = 2,
  kTagLicense = 3,
  kTagCreation = 4,
  kTagHeader = 5,
  kTagEquipmentName = 7,
  kTagEquipmentType = 8,
  kTagEquipmentSubType = 9,
  kTagSerialNumber = 10,
  kTagIpAddress = 11,
  kTagConfigurationCode = 12,
  kTagWorkOrder = 14,
  kTagProgressiveNumber = 15,
  kTagProgramDescription = 18,
  kTagUserCode = 20,
  kTagStart = 22,
  kTagEnd = 23,
  kTagResultCode = 25,
  kTagResultDescription = 26,
  kTagDisinfectionTemperature = 27,
  kTagDisinfectionTime = 28,
  kTagSterilizingTemperature = 29,
  kTagVacuumLeakage = 30,
  kTagUnloadOperator = 31,
  kTagA0Control = 33,
  kTagA0Recording = 34,
  kTagF0Control = 36,
  kTagF0Recording = 37,
  kTagBasket = 38,
  kTagSamples = 39,
  kTagTrack = 41,
  kTagContentCode = 42,
  kTagSample = 47,
  kTagSamples4D = 48,
  kTagTrack4D = 50,
  kTagContentCode4D = 51,
  kTagSample4D = 56,
  kTagEvents = 57,
  kTagEvent = 58,
  kTagEventCode = 59,
  kTagEventDescription = 60,
  kTagEventTimestamp = 61,
  kTagParameter = 65,
  kTagParameterUnit = 67,
  kTagParameterValue = 68,
  kTagConsumptions = 69,
  kTagResources = 70,
  kTagWater = 72,
  kTagChemical = 74,
  kTagRequestedCode = 75,
  kTagAvailableCode = 76,
  kTagBatchCode = 77,
  kTagAvailableQuantity = 78,
  kTagRequestedQuantity = 79,
  kTagPhases = 80,
  kTagPhase = 81,
  kTagTemperatureSetpoint = 82,
  kTagTimeSetpoint = 83,
  kTagTimeMeasured = 84,
  kTagPhaseConsumptions = 85,
  kTagPhaseWater = 86,
  kTagPhaseChemical = 87,
  // The root of the head the file transport writes before each file; never
  // handed to a section.
  kTagFileHead = 89,
};

class CXmlTagMapSteelcoDataLive : public CXmlTagMap {
 public:
  CXmlTagMapSteelcoDataLive();
};

}  // namespace kelo::parsers::steelco_datalive
