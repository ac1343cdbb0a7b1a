/*
 * Reads the properties of one element of a documentation file. ReadMultiple finds the element's
 * property map by name, lets the format id choose which attribute of the property is wanted, and
 * has ToPropertyValue move the resulting VARIANT into the caller's PROPVARIANT. Enum lists the ids
 * of the same map.
 */
#include "storage/filesystem/com_storage_variosoft_properties.h"

#include <cstring>
#include <optional>

#include "platform/com/guard.h"
#include "platform/com/task_memory.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"
#include "platform/stg/prop_variant.h"
#include "storage/filesystem/com_storage_variosoft_enum_stat_prop_stg.h"
#include "storage/filesystem/variosoft_tree.h"
#include "platform/contracts/storage_ids.h"

namespace kelo::filesystem {

using kelo::storage::Attribute;
using kelo::storage::AttributeFmtid;

namespace {

// The attribute sets the file gives, and the reader's attribute behind each.
struct AttributeSet {
  Attribute set;
  CVariosoftProperty::Attribute attribute;
};
constexpr AttributeSet kAttributeSets[] = {
    {Attribute::kValue, CVariosoftProperty::kValue},     {Attribute::kName, CVariosoftProperty::kName},
    {Attribute::kFlags, CVariosoftProperty::kFlags},     {Attribute::kType, CVariosoftProperty::kType},
    {Attribute::kControl, CVariosoftProperty::kControl}, {Attribute::kFormat, CVariosoftProperty::kFormat},
    {Attribute::kMask, CVariosoftProperty::kMask},       {Attribute::kDefault, CVariosoftProperty::kDefault},
    {Attribute::kRange, CVariosoftProperty::kRange},     {Attribute::kDisplay, CVariosoftProperty::kDisplay},
};

// A format id outside the table gives nullopt, which ReadMultiple reports as E_FAIL.
std::optional<CVariosoftProperty::Attribute> AttributeOf(const FMTID& fmtid) {
  for (const AttributeSet& entry : kAttributeSets)
    if (AttributeFmtid(entry.set) == fmtid) return entry.attribute;
  return std::nullopt;
}

// The element count of a one-dimensional array, or 0.
ULONG VectorLength(SAFEARRAY* array) {
  LONG lower = 0, upper = -1;
  if (!array || SafeArrayGetDim(array) != 1 || FAILED(SafeArrayGetLBound(array, 1, &lower)) ||
      FAILED(SafeArrayGetUBound(array, 1, &upper)) || upper < lower)
    return 0;
  // The subtraction is done in 64 bits because the difference of two LONG bounds can overflow a
  // LONG. Bounds 0 and 2 give 3.
  return static_cast<ULONG>(static_cast<LONGLONG>(upper) - lower + 1);
}

}  // namespace

namespace vario {

// Moves the value instead of copying it: source ends up empty on success and on failure, and out
// stays VT_EMPTY on failure. Arrays of strings or variants become counted vectors in task memory;
// other arrays and empty ones are refused.
HRESULT ToPropertyValue(VARIANT& source, PROPVARIANT& out) {
  PropVariantInit(&out);
  if (!(source.vt & VT_ARRAY)) {
    out = source;
    // The contents now belong to out, so source is reset without being cleared; VariantClear would
    // free what out points to.
    VariantInit(&source);
    return S_OK;
  }
  const VARTYPE element = source.vt & ~VT_ARRAY;
  const ULONG count = VectorLength(source.parray);
  if ((element != VT_BSTR && element != VT_VARIANT) || count == 0) {
    VariantClear(&source);
    return E_FAIL;
  }
  const std::size_t size = element == VT_BSTR ? sizeof(BSTR) : sizeof(PROPVARIANT);
  void* items = CoTaskMemAlloc(size * count);
  void* data = nullptr;
  if (!items || FAILED(SafeArrayAccessData(source.parray, &data))) {
    // Either step may have failed; CoTaskMemFree accepts null, so one path serves both.
    CoTaskMemFree(items);
    VariantClear(&source);
    return E_OUTOFMEMORY;
  }
  if (element == VT_BSTR) {
    auto* from = static_cast<BSTR*>(data);
    auto* to = static_cast<BSTR*>(items);
    for (ULONG i = 0; i < count; ++i) {
      // An empty string becomes a null entry and its BSTR is freed here. The array slot is nulled
      // in both cases, so clearing the array later does not free a string that has moved.
      to[i] = SysStringLen(from[i]) == 0 ? nullptr : from[i];
      if (!to[i]) SysFreeString(from[i]);
      from[i] = nullptr;
    }
    out.vt = VT_VECTOR | VT_BSTR;
    out.cabstr = {count, to};
  } else {
    auto* from = static_cast<VARIANT*>(data);
    // The bitwise copy relies on VARIANT and PROPVARIANT having the same size and layout.
    // Resetting the originals afterwards leaves one owner for each value.
    std::memcpy(items, from, size * count);
    for (ULONG i = 0; i < count; ++i) VariantInit(&from[i]);
    out.vt = VT_VECTOR | VT_VARIANT;
    out.capropvar = {count, static_cast<PROPVARIANT*>(items)};
  }
  // The array must be unlocked before VariantClear, because a locked SAFEARRAY cannot be
  // destroyed.
  SafeArrayUnaccessData(source.parray);
  VariantClear(&source);
  return S_OK;
}

}  // namespace vario

HRESULT CComStorageVariosoftProperties::ReadMultiple(ULONG cpspec, const PROPSPEC rgpspec[],
                                                     PROPVARIANT rgpropvar[]) {
  if (cpspec != 1 || !rgpspec || !rgpropvar) return E_INVALIDARG;
  // Done before the checks that return E_FAIL, so the caller can clear the value after any of
  // them.
  PropVariantInit(&rgpropvar[0]);
  // Properties are found by number; a request by name is refused.
  if (rgpspec[0].ulKind != PRSPEC_PROPID || !file_) return E_FAIL;
  HRESULT hr = kelo::com::Guard([&]() -> HRESULT {
    const VariosoftPropertyMap* map = vario::PropertiesOf(*file_, name_);
    if (!map) return E_FAIL;
    const auto found = map->find(rgpspec[0].propid);
    // An id may be present with a null property and counts as missing. Enum skips such ids too, so
    // it does not list them.
    if (found == map->end() || !found->second) return E_FAIL;
    const std::optional<CVariosoftProperty::Attribute> attribute = AttributeOf(fmtid_);
    if (!attribute) return E_FAIL;
    VARIANT value;
    if (FAILED(found->second->Get(*attribute, &value))) return E_FAIL;
    return vario::ToPropertyValue(value, rgpropvar[0]);
  });
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComStorageVariosoftProperties::Enum(IEnumSTATPROPSTG** ppenum) {
  if (!ppenum) return E_INVALIDARG;
  *ppenum = nullptr;
  if (!file_) return E_FAIL;
  HRESULT hr = kelo::com::Guard([&]() -> HRESULT {
    // The ids are copied, so the enumerator does not walk the map itself. An element without a map
    // gives an empty enumeration, not a failure.
    std::vector<PROPID> ids;
    if (const VariosoftPropertyMap* map = vario::PropertiesOf(*file_, name_))
      for (const auto& [id, property] : *map)
        if (property) ids.push_back(id);
    CComPtr<CComStorageVariosoftEnumStatPropStg> entries =
        MakeComObject<CComStorageVariosoftEnumStatPropStg>(std::move(ids), file_);
    if (!entries) return E_FAIL;
    return entries->QueryInterface(IID_IEnumSTATPROPSTG, reinterpret_cast<void**>(ppenum));
  });
  return FAILED(hr) ? E_FAIL : hr;
}

HRESULT CComStorageVariosoftProperties::InterfaceSupportsErrorInfo(REFIID riid) {
  return kelo::com::SupportsErrorInfo<IStorageVariosoftProperties>(riid);
}

}  // namespace kelo::filesystem
