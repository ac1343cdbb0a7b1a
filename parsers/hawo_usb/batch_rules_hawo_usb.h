// CBatchRulesHawoUsb: what ends a USB sealer's batch record and which
// limits its seals keep, as the device storage's sealer sections hold them
// (the device module writes them; a missing section or property removes
// its rule or limit, never an error):
//   "1001.Miscellaneous" 4  seals per record (0: no count)
//                        5  closing time of the day (a date-time)
//                        6  idle time (a time span)
//   "1000.Limits"  "LimitTemperature" / "LimitPressure"  4 minimum, 5 maximum
// The limits are in degrees Celsius and newtons; a seal reported in
// imperial units is converted before it is compared. Whatever the
// settings, a record closes at the end of the day it was opened.
//
// Not thread-safe; owned by the recording state, read once per record.
#pragma once

#include <optional>

#include "corelib/system/managed_object.h"
#include "platform/atl/coledatetime.h"
#include "parsers/text_table/record_limits.h"

namespace kelo::parsers { class CStoreDevice; }

namespace kelo::parsers::hawo_usb {

class CTokenHawoUsbSeal;

// Where the device storage keeps the rules.
inline constexpr const char* kClassLimits = "{E1508EC8-1DFC-490E-8C5C-0BF122745062}";
inline constexpr const char* kClassLimitTemperature = "{9DE090A4-2278-4F38-80C8-5CB3A6D15C3D}";
inline constexpr const char* kClassLimitPressure = "{2BAC1FEC-16F2-4F1B-8AEF-F118C19A4BC7}";
inline constexpr const char* kClassMiscellaneous = "{E8A921CE-53BE-4F45-A48C-F8F377635E70}";
inline constexpr ULONG kPropertyMinimum = 4;
inline constexpr ULONG kPropertyMaximum = 5;
inline constexpr ULONG kPropertySealsPerRecord = 4;
inline constexpr ULONG kPropertyClosingTime = 5;
inline constexpr ULONG kPropertyIdleTime = 6;

class CBatchRulesHawoUsb {
 public:
  CBatchRulesHawoUsb();

  // `device` may be null: no rules, no limits.
  void Read(CStoreDevice* device);

  // 0: the count closes no record.
  ULONG GetSealsPerRecord() const { return seals_per_record_; }
  // Whether a record opened at `opened` is to close at `now`: the day's
  // closing time passed since it opened, or its day has ended.
  bool IsClosingDue(const COleDateTime& opened, const COleDateTime& now) const;
  // Whether the idle time has passed since the last seal.
  bool IsIdleDue(const COleDateTime& last_seal, const COleDateTime& now) const;
  // Whether the seal's temperature and contact force keep the limits; a
  // value the seal lacks does not keep a limit that is set.
  bool KeepsLimits(const CTokenHawoUsbSeal& seal) const;

 private:
  ULONG seals_per_record_ = 0;
  std::optional<COleDateTime> closing_time_;
  LONGLONG idle_seconds_ = 0;
  kelo::corelib::CManagedObjectPtr<text_table::CRecordLimits> limits_;
};

}  // namespace kelo::parsers::hawo_usb
