// CRecordLimits: limits per key checked against each value of a record: a
// minimum, a maximum (a range check) and "must not change". Each check
// gives the key a result and ORs it into an accumulated result; a
// violation ORs the key's failure bits into the failure word, which the
// caller reads to decide what the value means for its record.
//
// Results of one check, OR-ed over its comparisons:
//   kLimitChanged  the value differs from the key's previous one;
//   kLimitInside   the value lies strictly inside a limit it was compared with;
//   kLimitViolated the value violates a limit, or cannot be compared with it;
//   0              the value equals a limit.
// Numbers compare as doubles (texts of numbers read in the "C" form); a
// text limit compares with a text value as texts, code unit by code unit.
// An empty limit is no limit. A value that cannot be compared with a
// limit (empty, or a text against a number) violates it.
//
// Keys compare as texts; checks of a key without limits change nothing and
// answer false. Reference counted; not thread-safe.
#pragma once

#include <map>

#include "platform/corelib/system/managed_object.h"
#include "parsers/text_table/text_key.h"
#include "platform/atl/ccomvariant.h"
#include "platform/base/wintypes.h"

namespace kelo::parsers::text_table {

using CRecordLimitsKey = CTextKey;

inline constexpr ULONG kLimitChanged = 1;
inline constexpr ULONG kLimitInside = 2;
inline constexpr ULONG kLimitViolated = 4;

class CRecordLimits : public kelo::corelib::CManagedObject {
 public:
  ~CRecordLimits() override = default;

  // Each sets the range check and ORs the failure bits into the key's.
  void SetMinimum(const CRecordLimitsKey& key, const VARIANT& minimum, ULONG failure_bits);
  void SetMaximum(const CRecordLimitsKey& key, const VARIANT& maximum, ULONG failure_bits);
  void SetRange(const CRecordLimitsKey& key, const VARIANT& minimum, const VARIANT& maximum, ULONG failure_bits);
  // Sets the must-not-change check and ORs the failure bits into the key's.
  void SetConstant(const CRecordLimitsKey& key, ULONG failure_bits);

  bool HasLimits(const CRecordLimitsKey& key) const { return limits_.count(key) != 0; }

  // The key's result in *result when given.
  bool Check(const CRecordLimitsKey& key, const VARIANT& value, ULONG* result = nullptr);
  bool CheckCount(const CRecordLimitsKey& key, ULONG count, ULONG* result = nullptr);
  bool CheckTime(const CRecordLimitsKey& key, DATE time, ULONG* result = nullptr);

  // The result of the key's last check; 0 before any.
  ULONG GetKeyResult(const CRecordLimitsKey& key) const;
  ULONG GetResult() const { return result_; }
  void ClearResult() { result_ = 0; }
  ULONG GetFailure() const { return failure_; }
  void ClearFailure() { failure_ = 0; }

 private:
  static constexpr ULONG kCheckRange = 1;
  static constexpr ULONG kCheckConstant = 2;

  struct Limits {
    CComVariant minimum;
    CComVariant maximum;
    ULONG checks = 0;
    ULONG failure_bits = 0;
    CComVariant last_value;
    bool has_last_value = false;
    ULONG result = 0;
  };

  // kLimitChanged or 0; replaces the kept value.
  static ULONG CheckUnchanged(Limits& limits, const VARIANT& value);
  // The results against the minimum and the maximum that are set; a
  // violation of either ORs the failure bits into the failure word.
  ULONG CheckRange(const Limits& limits, const VARIANT& value);

  std::map<CRecordLimitsKey, Limits> limits_;
  ULONG result_ = 0;
  ULONG failure_ = 0;
};

}  // namespace kelo::parsers::text_table
