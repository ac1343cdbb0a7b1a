// CConfigEntrhalDira: an Entrhal Dira record is a batch of measurements,
// one row each (temperatures, counters, the computer's time of the row),
// laid out by the sealing recording state and checked against the
// device's temperature-difference limit: a row beyond it is marked and
// fails the record. The rows' times give the record's start and end.
#pragma once

#include "parsers/framework/generic_config.h"

namespace kelo::parsers::entrhal_dira {

// The device's sealing limits: the temperature-difference limit's section
// within them, and its property, in whole degrees.
inline constexpr const char* kClassSealLimits = "{53EB178D-190F-44CE-853E-B14F5D79E71C}";
inline constexpr const char* kClassTemperatureLimit = "{8AE6D345-C321-4275-812B-AB0F553FDE81}";
inline constexpr ULONG kPropertyLimit = 4;

class CConfigEntrhalDira : public CGenericConfigExt {
 public:
  explicit CConfigEntrhalDira(CComParser* parser);

  UINT GetStateNamesStringId() const override;
  bool RegisterSensors(CStoreSensors* sensors) override;
  kelo::corelib::CManagedObjectPtr<CState> CreateRecordingState() override;
  void DefineTextColumns(text_table::CTextColumns* columns) override;
  void DefineRecordLimits(text_table::CRecordLimits* limits) override;
};

}  // namespace kelo::parsers::entrhal_dira
