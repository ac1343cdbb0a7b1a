// The text form of a property: its value as the views show it, and a text
// read back as a value, by the property's Type and Format.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/com/guard.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/variant.h"
#include "platform/stg/prop_variant.h"
#include "storage/generic/com_kelo_property.h"
#include "storage/generic/com_number.h"
#include "platform/text/code_page.h"

namespace kelo::storage {

using kelo::com::Guard;

namespace {

// Conversions name a fixed locale, so a number is written and read with a decimal point whatever
// the user's own settings are.
constexpr LCID kNeutralEnglish = 9;
// Used for reading dates only: this locale takes the day first and dots between the fields.
constexpr LCID kNeutralGerman = 7;

// Owns one VARIANT for the length of a conversion.
struct Value {
  VARIANT v;
  Value() { VariantInit(&v); }
  // A copy would share the string or array inside the VARIANT, and both destructors would then
  // free it.
  Value(const Value&) = delete;
  Value& operator=(const Value&) = delete;
  ~Value() { VariantClear(&v); }
};

// Keeps empty fields, so a part's index is its place in the text: "a::b" gives "a", "" and "b". An
// empty text gives one empty part, so the result has at least one element.
std::vector<std::u16string> Parts(std::u16string_view text, char16_t sep) {
  std::vector<std::u16string> parts;
  std::size_t start = 0;
  for (;;) {
    std::size_t cut = text.find(sep, start);
    parts.emplace_back(text.substr(start, cut == std::u16string_view::npos ? std::u16string_view::npos : cut - start));
    if (cut == std::u16string_view::npos) return parts;
    start = cut + 1;
  }
}

// Part `index` of a line-feed list, else the text after the last line feed
// when that line feed is not the list's last character.
std::u16string PartOrFallback(std::u16string_view format, std::optional<ULONG> index) {
  std::vector<std::u16string> parts = Parts(format, u'\n');
  // A missing index, one past the list and an empty part go on to the fallback. With
  // "Low\nHigh\nOther", index 1 gives "High" and index 7 gives "Other"; with "Low\nHigh\n", index
  // 7 gives an empty text, as does a format without a line feed.
  if (index && *index < parts.size() && !parts[*index].empty()) return parts[*index];
  std::size_t last = format.rfind(u'\n');
  if (last != std::u16string_view::npos && last + 1 < format.size()) return std::u16string(format.substr(last + 1));
  return {};
}

// The result must be initialised by the caller, who also clears it. The Value objects in this file
// do both.
HRESULT Convert(const VARIANT& from, VARTYPE vt, LCID lcid, VARIANT* out) {
  if (from.vt == vt) return VariantCopy(out, &from);
  // An empty value has an empty text, made here without the general conversion. VT_NULL is not
  // covered by this and goes on to VariantChangeTypeEx.
  if (from.vt == VT_EMPTY && vt == VT_BSTR) {
    out->vt = VT_BSTR;
    out->bstrVal = SysAllocString(u"");
    return out->bstrVal ? S_OK : E_OUTOFMEMORY;
  }
  return VariantChangeTypeEx(out, &from, lcid, 0, vt);
}

std::string Ansi(std::u16string_view text) { return kelo::text::FromUtf16(text); }
std::u16string Wide(std::string_view text) { return kelo::text::ToUtf16(text); }

// The fields %D, %H, %O (hours in total), %M and %S of a time span.
std::u16string FormatSpan(double days, std::u16string_view pattern) {
  // The span splits the fraction of a day into its fields: 1.5 days with the pattern "%D %H:%M"
  // becomes "1 12:00".
  COleDateTimeSpan span(days);
  std::string out;
  std::string p = Ansi(pattern);
  char buffer[32];
  for (std::size_t i = 0; i < p.size(); ++i) {
    // A percent sign at the very end is copied as it stands, so the step to the next character
    // below stays inside the pattern.
    if (p[i] != '%' || i + 1 == p.size()) {
      out += p[i];
      continue;
    }
    switch (p[++i]) {
      case 'D': std::snprintf(buffer, sizeof buffer, "%ld", static_cast<long>(span.GetDays())); break;
      case 'H': std::snprintf(buffer, sizeof buffer, "%02ld", static_cast<long>(span.GetHours())); break;
      case 'O': std::snprintf(buffer, sizeof buffer, "%.0f", span.GetTotalHours()); break;
      case 'M': std::snprintf(buffer, sizeof buffer, "%02ld", static_cast<long>(span.GetMinutes())); break;
      case 'S': std::snprintf(buffer, sizeof buffer, "%02ld", static_cast<long>(span.GetSeconds())); break;
      case '%': std::snprintf(buffer, sizeof buffer, "%%"); break;
      // An unknown code keeps its percent sign: "%x" comes out as "%x".
      default: std::snprintf(buffer, sizeof buffer, "%%%c", p[i]); break;
    }
    out += buffer;
  }
  return Wide(out);
}

// A signed base-10 integer from the start of the text; 0 without digits.
long LeadingNumber(std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  long value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Digits after the value has reached 100000000 are skipped, not added. The largest result is
    // therefore 999999999, which fits a 32-bit long; "1234567890" gives 123456789.
    if (value < 100000000) value = value * 10 + (text[i] - u'0');
  }
  return negative ? -value : value;
}

// Text and format are both cut at the colons and matched by position. With the format "%H:%M", the
// text "1:30" is 3600 + 1800 = 5400 seconds, or 0.0625 days.
HRESULT ParseDuration(std::u16string_view text, std::u16string_view format, VARIANT* out) {
  if (text.empty()) return E_FAIL;
  std::vector<std::u16string> fields = Parts(format, u':');
  std::vector<std::u16string> parts = Parts(text, u':');
  auto part_of = [&](std::u16string_view field) {
    std::u16string found;
    // A field must be exactly the code asked for. If the format has it twice, the later one
    // counts; if the text is too short for it, the part is empty and adds 0.
    for (std::size_t i = 0; i < fields.size(); ++i)
      if (fields[i] == field) found = i < parts.size() ? parts[i] : std::u16string();
    return found;
  };
  std::u16string hours = part_of(u"%H");
  if (hours.empty()) hours = part_of(u"%O");
  // An empty format splits into one empty field, which is read as hours: the text "6" is then
  // 21600 seconds, or 0.25 days.
  if (hours.empty()) hours = part_of(u"");
  double seconds = static_cast<double>(LeadingNumber(part_of(u"%D"))) * 86400.0 +
                   static_cast<double>(LeadingNumber(hours)) * 3600.0 +
                   static_cast<double>(LeadingNumber(part_of(u"%M"))) * 60.0 +
                   static_cast<double>(LeadingNumber(part_of(u"%S")));
  // The result is a number of days, the unit FormatSpan takes when the value is shown.
  out->vt = VT_R8;
  out->dblVal = seconds / 86400.0;
  return S_OK;
}

bool IsDateKind(ULONG kind) { return kind == sptDate || kind == sptTime || kind == sptDateTime; }

}  // namespace

HRESULT CComKeloProperty::ValueToText(const VARIANT& value, BSTR* out) {
  if (!out) return E_INVALIDARG;
  ULONG type = 0;
  // An unreadable type counts as 0 here and the value is still turned into text, while TextToValue
  // refuses it.
  if (FAILED(GetType(&type))) type = 0;
  const ULONG kind = type & sptTypesMask;
  BSTR format_text = nullptr;
  // The result is not checked: without a format the pointer stays null and the format is empty.
  // Enumerations, dates, booleans and durations then answer E_FAIL, while a number is shown
  // unformatted.
  if (kind != sptNone && kind != sptText) GetFormat(&format_text);
  // Copied, because the view points into the BSTR that is freed on the next line.
  std::u16string format(BstrView(format_text));
  SysFreeString(format_text);

  std::u16string text;
  if (kind == sptEnum) {
    if (format.empty()) return E_FAIL;
    Value index;
    std::optional<ULONG> at;
    // A value that is no index leaves `at` unset, so the text comes from the fallback and the call
    // does not fail.
    if (SUCCEEDED(Convert(value, VT_UI4, kNeutralEnglish, &index.v))) at = index.v.ulVal;
    text = PartOrFallback(format, at);
  } else if (IsDateKind(kind)) {
    if (format.empty()) return E_FAIL;
    // An empty or null date has an empty text and succeeds, but only after the format was found to
    // be there.
    if (value.vt != VT_EMPTY && value.vt != VT_NULL) {
      Value date;
      if (FAILED(Convert(value, VT_DATE, kNeutralEnglish, &date.v))) return E_FAIL;
      text = Wide(COleDateTime(date.v.date).Format(Ansi(format).c_str()).GetString());
    }
  } else if (kind == sptNumber) {
    Value number;
    if (FAILED(Convert(value, VT_BSTR, kNeutralEnglish, &number.v))) return E_FAIL;
    text = std::u16string(BstrView(number.v.bstrVal));
    if (!format.empty()) text = Wide(CComNumber(Ansi(text), Ansi(format)).Format());
  } else if (kind == sptBoolean) {
    if (format.empty()) return E_FAIL;
    Value flag;
    std::optional<ULONG> at;
    // The format lists the text for true first: with "Yes\nNo", VARIANT_TRUE takes part 0, "Yes",
    // and false takes part 1, "No". A value that does not convert gets the text after the last
    // line feed, here also "No".
    if (SUCCEEDED(Convert(value, VT_BOOL, kNeutralEnglish, &flag.v))) at = flag.v.boolVal == VARIANT_TRUE ? 0 : 1;
    text = PartOrFallback(format, at);
  } else if (kind == sptDuration) {
    if (format.empty()) return E_FAIL;
    Value days;
    if (FAILED(Convert(value, VT_R8, kNeutralEnglish, &days.v))) return E_FAIL;
    text = FormatSpan(days.v.dblVal, format);
  } else {
    Value plain;
    if (FAILED(Convert(value, VT_BSTR, kNeutralEnglish, &plain.v))) return E_FAIL;
    text = std::u16string(BstrView(plain.v.bstrVal));
  }
  return MakeBstr(text, out);
}

// Initialises the result without clearing it, so it must own nothing on entry. When GetType fails
// the result is not touched at all, so callers that clear it afterwards must have initialised it
// themselves.
HRESULT CComKeloProperty::TextToValue(std::u16string_view text, VARIANT* out) {
  ULONG type = 0;
  if (FAILED(GetType(&type))) return E_FAIL;
  const ULONG kind = type & sptTypesMask;
  VariantInit(out);
  if (kind == sptText) {
    out->vt = VT_BSTR;
    return MakeBstr(text, &out->bstrVal);
  }
  if (IsDateKind(kind)) {
    // An empty text empties the date: the result stays VT_EMPTY and the call succeeds.
    if (text.empty()) return S_OK;
    // Slashes and hyphens become dots, the form the German locale reads: "12/05/2020" and
    // "12-05-2020" both become "12.05.2020", the 12th of May.
    std::u16string dotted(text);
    for (char16_t& c : dotted)
      if (c == u'/' || c == u'-') c = u'.';
    Value source;
    source.v.vt = VT_BSTR;
    if (FAILED(MakeBstr(dotted, &source.v.bstrVal))) return E_OUTOFMEMORY;
    // An unreadable date is an empty value, not a failure.
    if (FAILED(VariantChangeTypeEx(out, &source.v, kNeutralGerman, 0, VT_DATE))) VariantInit(out);
    return S_OK;
  }
  BSTR format_text = nullptr;
  if (kind == sptNumber || kind == sptDuration) GetFormat(&format_text);
  std::u16string format(BstrView(format_text));
  SysFreeString(format_text);
  if (kind == sptDuration) return ParseDuration(text, format, out);

  Value current;
  if (HRESULT hr = GetValue(&current.v); FAILED(hr)) return hr;
  // The type of the value now held decides the type of the new one, so a property that holds a
  // VT_I4 gets a VT_I4 again.
  VARTYPE target = current.v.vt;
  Value source;
  source.v.vt = VT_BSTR;
  if (FAILED(MakeBstr(text, &source.v.bstrVal))) return E_OUTOFMEMORY;
  if (kind == sptNumber) {
    if (target == VT_EMPTY || target == VT_NULL) target = format.empty() ? VT_UI4 : VT_R8;
    if (format.empty()) return VariantChangeTypeEx(out, &source.v, kNeutralEnglish, 0, target);
    *out = CComNumber(Ansi(text), Ansi(format)).ToVariant(target);
    return S_OK;
  }
  // With nothing held there is no type to follow, and the text is kept as a text.
  if (target == VT_EMPTY || target == VT_NULL) target = VT_BSTR;
  return VariantChangeTypeEx(out, &source.v, kNeutralEnglish, 0, target);
}

HRESULT CComKeloProperty::Build(VARIANT_BOOL Default, BSTR* String) {
  if (!String) return E_INVALIDARG;
  return Guard([&] {
    // Held while the value, the type and the format are read, so that the text does not mix two
    // states of the property. IsEmpty calls this method with the lock already taken, so the lock
    // must be recursive.
    kelo::RecursiveMutexLock lock(lock_);
    Value value;
    // Only VARIANT_TRUE itself asks for the default; another non-zero number, such as 1, reads the
    // current value.
    HRESULT hr = Default == VARIANT_TRUE ? GetDefault(&value.v) : GetValue(&value.v);
    if (FAILED(hr)) return hr;
    return ValueToText(value.v, String);
  });
}

HRESULT CComKeloProperty::BuildFrom(VARIANT Value, BSTR* String) {
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    return ValueToText(Value, String);
  });
}

HRESULT CComKeloProperty::Parse(BSTR String, VARIANT_BOOL Notify) {
  return Guard([&] {
    // TextToValue may take its target type from the value now held, so reading the text and
    // storing the result stay under one lock.
    kelo::RecursiveMutexLock lock(lock_);
    Value value;
    if (HRESULT hr = TextToValue(BstrView(String), &value.v); FAILED(hr)) return hr;
    return SetValue(value.v, Notify);
  });
}

HRESULT CComKeloProperty::ParseTo(BSTR String, VARIANT* Value) {
  if (!Value) return E_INVALIDARG;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    // Parsed into a local first: when the text cannot be read, the caller's VARIANT keeps what it
    // held.
    VARIANT parsed;
    VariantInit(&parsed);
    if (HRESULT hr = TextToValue(BstrView(String), &parsed); FAILED(hr)) {
      VariantClear(&parsed);
      return hr;
    }
    // The caller's VARIANT must be initialised, since its old content is released here. The new
    // content then moves over with a plain copy, and `parsed` is not cleared, because the caller
    // now owns it.
    VariantClear(Value);
    *Value = parsed;
    return S_OK;
  });
}

HRESULT CComKeloProperty::IsEmpty(VARIANT_BOOL* Empty) {
  if (!Empty) return E_INVALIDARG;
  *Empty = VARIANT_TRUE;
  return Guard([&] {
    kelo::RecursiveMutexLock lock(lock_);
    Value value;
    HRESULT hr = GetValue(&value.v);
    if (SUCCEEDED(hr) && value.v.vt != VT_EMPTY && value.v.vt != VT_NULL) {
      BSTR text = nullptr;
      // A value whose text cannot be built counts as empty too, for example a date in a property
      // without a format. The failure of Build is not passed on: the method answers with the
      // result of GetValue.
      if (SUCCEEDED(Build(VARIANT_FALSE, &text)) && SysStringLen(text) > 0) *Empty = VARIANT_FALSE;
      SysFreeString(text);
    }
    return hr;
  });
}

}  // namespace kelo::storage
