#include "parsers/framework/token_helper.h"

#include <cstring>
#include <string>

#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "parsers/framework/parser_limits.h"
#include "parsers/framework/token_bytes.h"

namespace kelo::parsers {

using kelo::corelib::MakeManaged;
using kelo::corelib::MakeManagedAs;

namespace {

// A one-dimensional array of VARIANTs holding copies of the items.
bool MakeVariantArray(const VARIANT* items, ULONG count, VARIANT* out) {
  SAFEARRAY* array = SafeArrayCreateVector(VT_VARIANT, 0, count);
  if (array == nullptr) return false;
  for (LONG i = 0; i < static_cast<LONG>(count); ++i) {
    if (FAILED(SafeArrayPutElement(array, &i, const_cast<VARIANT*>(&items[i])))) {
      SafeArrayDestroy(array);
      return false;
    }
  }
  out->vt = VT_ARRAY | VT_VARIANT;
  out->parray = array;
  return true;
}

}  // namespace

void CTokenHelper::QueueToken(CToken* token) { QueueHeld(CTokenPtr(token)); }

void CTokenHelper::QueueBeyondLimit(CTokenPtr token) {
  if (!token) return;
  if (log_ != nullptr) {
    log_->ReportOnce(ParserLimit::kQueuedTokens,
                      "more than " + std::to_string(kMaxQueuedTokens) + " tokens queued; further tokens dropped");
  }
}

void CTokenHelper::AddValue(const CTokenValue& value) {
  if (!current_) current_ = MakeManaged<CTokenGeneric>();
  current_->AddValue(value);
}

void CTokenHelper::AddValueTo(const CTokenValue& value, CTokenGeneric* token) {
  if (token != nullptr) token->AddValue(value);
}

void CTokenHelper::FlushToken() {
  if (!current_) return;
  CTokenPtr current(current_.Get());
  current_ = nullptr;
  QueueHeld(std::move(current));
}

void CTokenHelper::EmitValue(const CTokenValue& value) {
  CTokenPtr token = MakeManagedAs<CToken, CTokenGeneric>();
  auto* generic = static_cast<CTokenGeneric*>(token.Get());
  generic->AddValue(value);
  QueueHeld(std::move(token));
}

void CTokenHelper::EmitPlain(int kind, const VARIANT& value) {
  CTokenPtr token = MakeManagedAs<CToken, CTokenGeneric>();
  auto* generic = static_cast<CTokenGeneric*>(token.Get());
  // A value without kind and name is ignored: the token stays empty.
  if (kind != tvkNamedSample) generic->ByKind().Set(kind, value);
  QueueHeld(std::move(token));
}

void CTokenHelper::EmitULong(int kind, ULONG value) {
  VARIANT v{};
  v.vt = VT_UI4;
  v.ulVal = value;
  EmitPlain(kind, v);
}

void CTokenHelper::EmitBool(int kind, bool value) {
  VARIANT v{};
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  EmitPlain(kind, v);
}

void CTokenHelper::EmitDouble(int kind, double value) {
  VARIANT v{};
  v.vt = VT_R8;
  v.dblVal = value;
  EmitPlain(kind, v);
}

namespace {

// The type a text of the kind is read as; VT_EMPTY keeps the text.
VARTYPE TextReadAs(int kind) {
  switch (kind) {
    case tvkCycleCounter:
    case tvkStage:
    case tvkMarker:
    case tvkTimeout:
    case tvkUpTime:
    case tvkSealTotal:
    case tvkSealsUntilService:
    case tvkSealDailyCount:
    case tvkBatchCount:
    case tvkBatchId:
      return VT_UI4;
    case tvkDateTime:
    case tvkDateTimeStart:
    case tvkDateTimeEnd:
    case tvkDate:
    case tvkTime:
    case tvkDateStart:
    case tvkTimeStart:
    case tvkDateEnd:
    case tvkTimeEnd:
    case tvkServiceDate:
      return VT_DATE;
    case tvkRunning:
    case tvkSucceeded:
    case tvkEndOfRow:
      return VT_BOOL;
    case tvkTimeSpan:
      return VT_R8;
    default:
      return VT_EMPTY;
  }
}

}  // namespace

void CTokenHelper::EmitText(int kind, const char* text, LCID locale) {
  if (text == nullptr) return;
  EmitText(kind, text, kelo::parsers::ShortLength(text), locale);
}

void CTokenHelper::EmitText(int kind, const char* text, std::size_t length, LCID locale) {
  if (text == nullptr) return;
  CTokenPtr token = MakeManagedAs<CToken, CTokenGeneric>();
  auto* generic = static_cast<CTokenGeneric*>(token.Get());
  // A value without kind and name is ignored: the token stays empty.
  if (kind != tvkNamedSample) generic->ByKind().SetText(kind, text, length, TextReadAs(kind), locale);
  QueueHeld(std::move(token));
}

void CTokenHelper::EmitParameters(const char* sectionClass, ULONG propertyId, const VARIANT& value) {
  CComVariant items[3];
  items[0] = CComVariant(sectionClass != nullptr ? sectionClass : "");
  items[1].vt = VT_UI4;
  items[1].ulVal = propertyId;
  items[2] = CComVariant(value);
  CComVariant array;
  if (!MakeVariantArray(items, 3, &array)) return;
  CTokenValue v(tvkProperty);
  v.SetValue(array);
  EmitValue(v);
}

void CTokenHelper::EmitCounter(const char* name, const VARIANT& value) {
  CComVariant items[2];
  items[0] = CComVariant(name != nullptr ? name : "");
  items[1] = CComVariant(value);
  CComVariant array;
  if (!MakeVariantArray(items, 2, &array)) return;
  CTokenValue v(tvkCounter);
  v.SetValue(array);
  EmitValue(v);
}

void CTokenHelper::AppendTokens(CTokenArray* list) {
  if (list == nullptr) return;
  for (const CTokenPtr& token : *list) QueueHeld(token);
}

void CTokenHelper::ClearTokens() {
  tokens_.Clear();
}

}  // namespace kelo::parsers
