// One property of a record section: its id, the form its value is stored
// in and what a reader answers when the node, the property or its value is
// missing. Readers and writers of record files both go through these
// descriptions, so that each property's id, stored type and absent value is
// written down once, in the file of its section.
//
// The functions never create anything: a read opens the property without
// creating it, a store writes into a property the caller has opened (and
// described, where the writer describes its properties).
#pragma once

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/coledatetime.h"
#include "platform/atl/coledatetimespan.h"
#include "platform/atl/cstring.h"

namespace kelo::record_format {

// The stored form of a property's value.
enum class Stored {
  kCaption,   // no value: a name and display attributes only
  kText,      // VT_BSTR
  kUnsigned,  // VT_UI4
  kSigned,    // VT_I4
  kReal,      // VT_R8
  kSpan,      // VT_R8, a time span in days
  kDate,      // VT_DATE
  kFlag,      // VT_BOOL
  kAny,       // the VARIANT the writer was given
};

// A row of the stored layout. `absent` is what a reader answers for a
// missing number; texts read as the empty text, dates as the null date,
// spans as an invalid span, flags as false and any value as VT_EMPTY.
struct FieldInfo {
  ULONG id;
  Stored stored;
  double absent;
};

struct CaptionField {
  ULONG id;
  constexpr FieldInfo Info() const { return {id, Stored::kCaption, 0}; }
};
struct TextField {
  ULONG id;
  constexpr FieldInfo Info() const { return {id, Stored::kText, 0}; }
};
struct UnsignedField {
  ULONG id;
  ULONG absent = 0;
  constexpr FieldInfo Info() const { return {id, Stored::kUnsigned, static_cast<double>(absent)}; }
};
struct SignedField {
  ULONG id;
  LONG absent = 0;
  constexpr FieldInfo Info() const { return {id, Stored::kSigned, static_cast<double>(absent)}; }
};
struct RealField {
  ULONG id;
  double absent = 0.0;
  constexpr FieldInfo Info() const { return {id, Stored::kReal, absent}; }
};
struct SpanField {
  ULONG id;
  constexpr FieldInfo Info() const { return {id, Stored::kSpan, 0}; }
};
struct DateField {
  ULONG id;
  constexpr FieldInfo Info() const { return {id, Stored::kDate, 0}; }
};
struct FlagField {
  ULONG id;
  constexpr FieldInfo Info() const { return {id, Stored::kFlag, 0}; }
};
struct AnyField {
  ULONG id;
  constexpr FieldInfo Info() const { return {id, Stored::kAny, 0}; }
};

inline constexpr ULONG kAllOnes = 0xFFFFFFFF;

// Reads; a missing node, property or value answers the field's absent value.
CString Read(const kelo::corelib::CKeloStorage& node, TextField field);  // the display text
ULONG Read(const kelo::corelib::CKeloStorage& node, UnsignedField field);
LONG Read(const kelo::corelib::CKeloStorage& node, SignedField field);
double Read(const kelo::corelib::CKeloStorage& node, RealField field);
COleDateTimeSpan Read(const kelo::corelib::CKeloStorage& node, SpanField field);
COleDateTime Read(const kelo::corelib::CKeloStorage& node, DateField field);
bool Read(const kelo::corelib::CKeloStorage& node, FlagField field);
CComVariant Read(const kelo::corelib::CKeloStorage& node, AnyField field);

// The display text of any property (its value as its format shows it);
// empty when the property is missing.
CString DisplayText(const kelo::corelib::CKeloStorage& node, ULONG id);

// Writes a value in the field's stored form; false when the property is
// missing or the storage refuses the write.
bool Store(const kelo::corelib::CKeloProperty& property, TextField field, LPCSTR text, bool notify, bool force);
bool Store(const kelo::corelib::CKeloProperty& property, UnsignedField field, ULONG value, bool notify, bool force);
bool Store(const kelo::corelib::CKeloProperty& property, SignedField field, LONG value, bool notify, bool force);
bool Store(const kelo::corelib::CKeloProperty& property, RealField field, double value, bool notify, bool force);
bool Store(const kelo::corelib::CKeloProperty& property, SpanField field, double days, bool notify, bool force);
bool Store(const kelo::corelib::CKeloProperty& property, DateField field, const COleDateTime& date, bool notify, bool force);
bool Store(const kelo::corelib::CKeloProperty& property, FlagField field, bool value, bool notify, bool force);
bool Store(const kelo::corelib::CKeloProperty& property, AnyField field, const VARIANT& value, bool notify, bool force);

// A stored value as a date: the null date for an empty value and for one
// that does not convert.
COleDateTime DateOf(const VARIANT& value);

}  // namespace kelo::record_format
