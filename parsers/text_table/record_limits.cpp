/*
 * Checks values against limits stored per key. The setters fill a key's limits and switch its
 * checks on; Check then runs the constant check and the range check, both of which rest on
 * Compare, and ORs their outcomes together. The accumulated result and the failure word are shared
 * by all keys and last until they are cleared, whereas a key's own result is replaced at each
 * check.
 */
#include "parsers/text_table/record_limits.h"

#include <optional>
#include <string>
#include <string_view>

#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/text/code_page.h"
#include "platform/text/number_text.h"

namespace kelo::parsers::text_table {
namespace {

constexpr LCID kEnglishUnitedStates = 0x0409;

bool IsEmpty(const VARIANT& value) { return value.vt == VT_EMPTY || value.vt == VT_NULL; }

std::u16string_view WideOf(const VARIANT& text) {
  // A null BSTR is a valid empty string, so it reads as empty text here.
  if (text.bstrVal == nullptr) return {};
  return std::u16string_view(text.bstrVal, SysStringLen(text.bstrVal));
}

// A number text in the "C" form, blanks around it allowed.
std::optional<double> NumberOfText(const VARIANT& text) {
  std::string ansi = kelo::text::FromUtf16(WideOf(text));
  std::string_view view(ansi);
  while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
  while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
  return kelo::text::ParseDouble(view);
}

std::optional<double> NumberOf(const VARIANT& value) {
  if (IsEmpty(value)) return std::nullopt;
  // Texts leave before the OLE conversion, so ParseDouble alone decides what counts as a number
  // text.
  if (value.vt == VT_BSTR) return NumberOfText(value);
  VARIANT number;
  VariantInit(&number);
  // A VT_R8 result owns no memory, so the local VARIANT needs no clearing.
  if (FAILED(VariantChangeTypeEx(&number, &value, kEnglishUnitedStates, 0, VT_R8))) return std::nullopt;
  return number.dblVal;
}

// -1, 0 or 1 as value is below, at or above the limit; none when the two
// cannot be compared.
std::optional<int> Compare(const VARIANT& value, const VARIANT& limit) {
  // Only two texts compare as texts, where "10" lies below "9"; the number 10 against the text "9"
  // compares as numbers and lies above.
  if (limit.vt == VT_BSTR && value.vt == VT_BSTR) {
    int order = WideOf(value).compare(WideOf(limit));
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
  }
  std::optional<double> left = NumberOf(value);
  std::optional<double> right = NumberOf(limit);
  // A value unequal to itself is NaN. Without this test both comparisons below would be false and
  // NaN would pass as equal to the limit.
  if (!left || !right || *left != *left || *right != *right) return std::nullopt;
  return *left < *right ? -1 : (*left > *right ? 1 : 0);
}

// The result of one comparison: the side on which the value must lie to
// be inside the limit.
ULONG ResultOf(std::optional<int> order, int inside) {
  if (!order) return kLimitViolated;
  if (*order == 0) return 0;
  return *order == inside ? kLimitInside : kLimitViolated;
}

}  // namespace

void CRecordLimits::SetMinimum(const CRecordLimitsKey& key, const VARIANT& minimum, ULONG failure_bits) {
  Limits& limits = limits_[key];
  limits.minimum = minimum;
  limits.checks |= kCheckRange;
  // One word serves both of the key's checks, so the failure word does not tell a range violation
  // from a changed value.
  limits.failure_bits |= failure_bits;
}

void CRecordLimits::SetMaximum(const CRecordLimitsKey& key, const VARIANT& maximum, ULONG failure_bits) {
  Limits& limits = limits_[key];
  limits.maximum = maximum;
  limits.checks |= kCheckRange;
  limits.failure_bits |= failure_bits;
}

void CRecordLimits::SetRange(const CRecordLimitsKey& key, const VARIANT& minimum, const VARIANT& maximum,
                             ULONG failure_bits) {
  SetMinimum(key, minimum, failure_bits);
  SetMaximum(key, maximum, failure_bits);
}

void CRecordLimits::SetConstant(const CRecordLimitsKey& key, ULONG failure_bits) {
  Limits& limits = limits_[key];
  limits.checks |= kCheckConstant;
  limits.failure_bits |= failure_bits;
}

ULONG CRecordLimits::CheckUnchanged(Limits& limits, const VARIANT& value) {
  bool changed = false;
  if (limits.has_last_value) {
    std::optional<int> order = Compare(value, limits.last_value);
    // A pair that cannot be compared counts as a change.
    changed = !order || *order != 0;
  }
  // Kept even after a change, so each value is measured against the one just before: 5, 5, 7, 7
  // gives 0, 0, kLimitChanged, 0.
  limits.last_value = value;
  limits.has_last_value = true;
  return changed ? kLimitChanged : 0;
}

ULONG CRecordLimits::CheckRange(const Limits& limits, const VARIANT& value) {
  ULONG result = 0;
  // The number beside each limit is the order that lies inside it: above the minimum, below the
  // maximum. With 10 to 20, the value 25 is inside the minimum and violates the maximum, giving 2
  // | 4 = 6; the value 10 gives 0 | 2 = 2.
  for (auto [limit, inside] : {std::pair{&limits.minimum, 1}, std::pair{&limits.maximum, -1}}) {
    if (IsEmpty(*limit)) continue;
    ULONG one = ResultOf(Compare(value, *limit), inside);
    if ((one & kLimitViolated) != 0) failure_ |= limits.failure_bits;
    result |= one;
  }
  return result;
}

bool CRecordLimits::Check(const CRecordLimitsKey& key, const VARIANT& value, ULONG* result) {
  auto found = limits_.find(key);
  if (found == limits_.end()) return false;
  Limits& limits = found->second;
  ULONG outcome = 0;
  if ((limits.checks & kCheckConstant) != 0) {
    ULONG changed = CheckUnchanged(limits, value);
    if (changed != 0) failure_ |= limits.failure_bits;
    outcome |= changed;
  }
  if ((limits.checks & kCheckRange) != 0) outcome |= CheckRange(limits, value);
  limits.result = outcome;
  result_ |= outcome;
  if (result != nullptr) *result = outcome;
  return true;
}

bool CRecordLimits::CheckCount(const CRecordLimitsKey& key, ULONG count, ULONG* result) {
  CComVariant value;
  // The unsigned type keeps counts above the signed 32-bit range positive when they become
  // doubles.
  value.vt = VT_UI4;
  value.ulVal = count;
  return Check(key, value, result);
}

bool CRecordLimits::CheckTime(const CRecordLimitsKey& key, DATE time, ULONG* result) {
  CComVariant value;
  // A DATE is a double counting days, so times compare as numbers.
  value.vt = VT_DATE;
  value.date = time;
  return Check(key, value, result);
}

ULONG CRecordLimits::GetKeyResult(const CRecordLimitsKey& key) const {
  auto found = limits_.find(key);
  // 0 also stands for an unknown key; HasLimits tells the two apart.
  return found == limits_.end() ? 0 : found->second.result;
}

}  // namespace kelo::parsers::text_table
