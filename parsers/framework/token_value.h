// Token values: one typed value with its kind (or, for a sensor sample, its
// sensor name), made by the token assembly and added to a token. Each value
// class converts its input into the VARIANT type its kind is read as.
#pragma once

#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/base/wintypes.h"
#include "platform/oleaut/oleaut_types.h"
#include "parsers/framework/token_value_kind.h"

namespace kelo::parsers {

// Texts may be string-table ids of the calling module (values up to 0xFFFF).
using TokenText = const char*;

class CTokenValue {
 public:
  explicit CTokenValue(int kind) : kind_(kind) {}
  // A named value (a sensor sample): kind -1.
  explicit CTokenValue(const std::u16string& name) : kind_(tvkNamedSample), name_(name) {}
  explicit CTokenValue(const char* name);
  virtual ~CTokenValue() = default;

  // 1 addressed by kind, 2 by a non-empty name, 0 neither.
  int GetAddressing() const;
  bool IsEmpty() const;
  // Converts in place; a failed conversion clears the value.
  bool ChangeType(VARTYPE vt, LCID locale);

  int GetKind() const { return kind_; }
  const std::u16string& GetName() const { return name_; }
  std::string GetNameAnsi() const;
  const CComVariant& GetValue() const { return value_; }
  void SetValue(const VARIANT& value);
  // Takes the value over without copying it.
  void SetValue(CComVariant&& value);

 protected:
  void SetText(TokenText text, UINT codePage, unsigned trim);
  void SetText(const std::u16string& text) { value_ = CComVariant(text.c_str()); }
  void SetBool(bool value) { value_ = CComVariant(value); }
  void SetULong(ULONG value);

  CComVariant value_;

 private:
  int kind_;
  std::u16string name_;
};

// Trim flags of text values.
inline constexpr unsigned kTrimLeft = 1;
inline constexpr unsigned kTrimRight = 2;
inline constexpr unsigned kTrimBoth = kTrimLeft | kTrimRight;

class CTokenValueRunning : public CTokenValue {
 public:
  explicit CTokenValueRunning(bool running) : CTokenValue(tvkRunning) { SetBool(running); }
};

class CTokenValueDeviceId : public CTokenValue {
 public:
  CTokenValueDeviceId(TokenText text, UINT codePage = 0) : CTokenValue(tvkDeviceId) { SetText(text, codePage, kTrimBoth); }
  explicit CTokenValueDeviceId(ULONG number);
};

class CTokenValueInteger : public CTokenValue {
 public:
  CTokenValueInteger(int kind, TokenText text);
  CTokenValueInteger(int kind, float value);
  CTokenValueInteger(int kind, int value);
  CTokenValueInteger(int kind, USHORT value);
  CTokenValueInteger(int kind, const VARIANT& value);
};

class CTokenValueCycleCounter : public CTokenValueInteger {
 public:
  template <class T>
  explicit CTokenValueCycleCounter(T value) : CTokenValueInteger(tvkCycleCounter, value) {}
};

// The device's up-time in hundredths of a second, all 64 bits (an up-time
// beyond 2^32 hundredths, some 497 days, is not cut): the samples of its
// token are placed at that elapsed time.
class CTokenValueUpTime : public CTokenValue {
 public:
  explicit CTokenValueUpTime(ULONGLONG hundredths) : CTokenValue(tvkUpTime) { value_ = CComVariant(hundredths); }
};

class CTokenValueProgramName : public CTokenValue {
 public:
  CTokenValueProgramName(TokenText text, UINT codePage = 0) : CTokenValue(tvkProgramName) { SetText(text, codePage, kTrimBoth); }
};

class CTokenValueSucceeded : public CTokenValue {
 public:
  explicit CTokenValueSucceeded(bool succeeded) : CTokenValue(tvkSucceeded) { SetBool(succeeded); }
};

class CTokenValueResult : public CTokenValue {
 public:
  CTokenValueResult(TokenText text, UINT codePage = 0) : CTokenValue(tvkResult) { SetText(text, codePage, kTrimBoth); }
};

// Dates and times: a DATE as it is, or a text read under a locale id
// (cleared when it does not read as a date).
class CTokenValueDate : public CTokenValue {
 public:
  explicit CTokenValueDate(DATE date, int kind = tvkDate);
  CTokenValueDate(TokenText text, LCID locale, int kind = tvkDate);
};

class CTokenValueTime : public CTokenValueDate {
 public:
  explicit CTokenValueTime(DATE time, int kind = tvkTime) : CTokenValueDate(time, kind) {}
  CTokenValueTime(TokenText text, LCID locale, int kind = tvkTime) : CTokenValueDate(text, locale, kind) {}
};

class CTokenValueDateStart : public CTokenValueDate {
 public:
  explicit CTokenValueDateStart(DATE date) : CTokenValueDate(date, tvkDateStart) {}
  CTokenValueDateStart(TokenText text, LCID locale) : CTokenValueDate(text, locale, tvkDateStart) {}
};

class CTokenValueTimeStart : public CTokenValueDate {
 public:
  explicit CTokenValueTimeStart(DATE time) : CTokenValueDate(time, tvkTimeStart) {}
  CTokenValueTimeStart(TokenText text, LCID locale) : CTokenValueDate(text, locale, tvkTimeStart) {}
};

class CTokenValueTimeEnd : public CTokenValueDate {
 public:
  explicit CTokenValueTimeEnd(DATE time) : CTokenValueDate(time, tvkTimeEnd) {}
  CTokenValueTimeEnd(TokenText text, LCID locale) : CTokenValueDate(text, locale, tvkTimeEnd) {}
};

class CTokenValueText : public CTokenValue {
 public:
  CTokenValueText(TokenText text, unsigned trim = 0, UINT codePage = 0) : CTokenValue(tvkText) { SetText(text, codePage, trim); }
};

// A span in days: given as a DATE difference, or as seconds, minutes and
// hours (numbers, or texts read for their leading decimal integer as atoi
// does, but without wrapping one past an int; a missing text counts 0).
class CTokenValueTimeSpan : public CTokenValue {
 public:
  explicit CTokenValueTimeSpan(double days);
  CTokenValueTimeSpan(int seconds, int minutes, int hours);
  CTokenValueTimeSpan(const char* seconds, const char* minutes, const char* hours);
};

class CTokenValueStageExt : public CTokenValue {
 public:
  CTokenValueStageExt(TokenText text, UINT codePage = 0) : CTokenValue(tvkStageExt) { SetText(text, codePage, kTrimBoth); }
};

class CTokenValueString : public CTokenValue {
 public:
  CTokenValueString(int kind, TokenText text, UINT codePage = 0) : CTokenValue(kind) { SetText(text, codePage, kTrimBoth); }
  CTokenValueString(int kind, LONGLONG number);
};

class CTokenValueDeleteSensor : public CTokenValueString {
 public:
  explicit CTokenValueDeleteSensor(TokenText sensors) : CTokenValueString(tvkDeleteSensor, sensors) {}
};

class CTokenValueSensor : public CTokenValue {
 public:
  CTokenValueSensor(const char* sensor, ULONG sample) : CTokenValue(sensor) { SetULong(sample); }
};

class CTokenValueSensorString : public CTokenValue {
 public:
  CTokenValueSensorString(const char* sensor, const char* sample, double factor, double offset);
  // Reads the text as a number (a comma without point is decimal comma)
  // and stores (x + offset) x factor truncated toward zero, in double
  // precision (WholeSample: a single-precision reading loses the digits of
  // large values); nothing when it is no number or the sample lies outside
  // kLowestSample to kHighestSample.
  bool Parse(const char* text, double factor, double offset);

  // The samples 32 bits hold: signed below zero, unsigned above.
  static constexpr double kLowestSample = -2147483648.0;
  static constexpr double kHighestSample = 4294967295.0;
};

}  // namespace kelo::parsers
