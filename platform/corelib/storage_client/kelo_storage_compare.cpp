/*
 * CKeloStorage::Compare loads each tree into a map of its own and then lets the first map consume
 * the second. Load turns the properties of a storage into entries and recurses into its children;
 * each entry copies its property's value, flags and choices, and the comparison works on those
 * copies. Compare pairs entries by key, asks IsEqual about each pair and passes mismatches to the
 * callback until it asks to stop. Pairing erases entries, so a map must be loaded again before it
 * can be compared again.
 */
#include "platform/corelib/storage_client/kelo_storage_compare.h"

#include <string_view>

#include "platform/corelib/system/file_helpers.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/property_map.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace kelo::corelib {

namespace {

constexpr LCID kNeutralEnglish = 9;
constexpr char kKeySeparator = '\\';

// A copy that does not fail silently: a value that cannot be copied is
// compared as its failure code.
CComVariant CopyOrError(const VARIANT& value) {
  CComVariant copy;
  HRESULT hr = copy.Copy(&value);
  if (FAILED(hr)) {
    // Clear releases whatever the copy holds before the type is overwritten; setting vt first
    // would hide from the destructor what it has to free.
    copy.Clear();
    copy.vt = VT_ERROR;
    copy.scode = hr;
  }
  return copy;
}

// The element counts of every dimension, or nothing for a bad array.
bool ArrayShape(SAFEARRAY* array, ULONG& total, UINT& dims, std::vector<LONG>& counts) {
  dims = SafeArrayGetDim(array);
  // The product of the counts starts at 1, but an array without dimensions has to end up with 0
  // elements.
  total = dims == 0 ? 0 : 1;
  counts.clear();
  for (UINT d = 1; d <= dims; ++d) {
    LONG lower = 0;
    LONG upper = 0;
    if (FAILED(SafeArrayGetLBound(array, d, &lower)) || FAILED(SafeArrayGetUBound(array, d, &upper))) return false;
    // Both bounds are inclusive: 0 to 2 and 1 to 4 give the counts 3 and 4 and a total of 12. An
    // empty dimension has its upper bound one below the lower, which gives count 0 and total 0.
    LONG count = upper - lower + 1;
    if (count < 0) return false;
    counts.push_back(count);
    total *= static_cast<ULONG>(count);
  }
  return true;
}

}  // namespace

// Entries.

CKeloStorageCompareMapContainer::CKeloStorageCompareMapContainer(const CString& key, const CKeloProperty& property,
                                                                 const CString& titleName)
    : title_name_(titleName), key_(key), name_(property.GetName()) {
  value_ = CopyOrError(property.GetValue());
  control_ = property.GetControl();
  ui_ = property.GetUi();
  if (property.HasChoices()) choices_ = CopyOrError(property.GetChoices());
}

CString CKeloStorageCompareMapContainer::GetValueText() const {
  if (value_.vt == VT_BSTR) return CString(value_.bstrVal, static_cast<int>(SysStringLen(value_.bstrVal)));
  CComVariant text;
  // The fixed locale keeps the text independent of the user's settings, so that 1.5 does not
  // become "1,5" on one machine and "1.5" on another.
  if (FAILED(VariantChangeTypeEx(&text, &value_, kNeutralEnglish, 0, VT_BSTR)) || text.vt != VT_BSTR)
    return CString();
  return CString(text.bstrVal, static_cast<int>(SysStringLen(text.bstrVal)));
}

bool CKeloStorageCompareMapContainer::IsEqual(const CKeloStorageCompareMapContainer* other) const {
  if (other == nullptr) return false;
  if (name_ != other->name_) return false;
  // Values are matched by their text and not by their type, so the number 5 and the text "5" count
  // as equal.
  if (GetValueText() != other->GetValueText()) return false;
  if (control_ != other->control_ || ui_ != other->ui_) return false;
  // IsEqualChoices looks only at the type of its own side, so the types must match before it may
  // read the other side's parray.
  if (choices_.vt != other->choices_.vt) return false;
  return IsEqualChoices(other->choices_);
}

// Choice tables may have two dimensions: every dimension's count and every
// element take part, so that no change to a table goes unseen.
bool CKeloStorageCompareMapContainer::IsEqualChoices(const VARIANT& other) const {
  // Two entries without choices are both VT_EMPTY and end here as equal. With VT_BYREF the variant
  // would hold a pointer to the array pointer, which parray must not be used for.
  if ((choices_.vt & VT_ARRAY) == 0 || (choices_.vt & VT_BYREF) != 0) return true;
  SAFEARRAY* mine = choices_.parray;
  SAFEARRAY* theirs = other.parray;
  if (mine == nullptr || theirs == nullptr) return mine == theirs;
  ULONG total = 0;
  ULONG otherTotal = 0;
  UINT dims = 0;
  UINT otherDims = 0;
  std::vector<LONG> counts;
  std::vector<LONG> otherCounts;
  if (!ArrayShape(mine, total, dims, counts) || !ArrayShape(theirs, otherTotal, otherDims, otherCounts)) return false;
  // Equal totals are not enough: tables of 2 by 6 and 3 by 4 both hold 12 elements.
  if (dims != otherDims || counts != otherCounts) return false;
  // Without the array flag the type of one element is left: VT_ARRAY | VT_BSTR becomes VT_BSTR.
  VARTYPE element = choices_.vt & ~VT_ARRAY;
  if (element != VT_BSTR && element != VT_VARIANT) return true;
  void* a = nullptr;
  void* b = nullptr;
  if (FAILED(SafeArrayAccessData(mine, &a))) return false;
  if (FAILED(SafeArrayAccessData(theirs, &b))) {
    // The first array is already locked here, and each successful access needs its own unaccess.
    SafeArrayUnaccessData(mine);
    return false;
  }
  bool equal = true;
  // The elements of all dimensions lie in one block, and with equal shapes the same index means
  // the same cell in both. The index is lowered inside the condition, so a total of 3 visits 2, 1,
  // 0 and a total of 0 visits nothing. A mismatch ends the loop without returning, so that both
  // arrays are unlocked below.
  for (ULONG i = total; equal && i-- > 0;) {
    if (element == VT_BSTR)
      equal = CKeloStorageCompareMap::IsEqualName(static_cast<BSTR*>(a)[i], static_cast<BSTR*>(b)[i]);
    else
      equal = CKeloStorageCompareMap::IsEqualValue(static_cast<VARIANT*>(a)[i], static_cast<VARIANT*>(b)[i]);
  }
  SafeArrayUnaccessData(theirs);
  SafeArrayUnaccessData(mine);
  return equal;
}

// Maps.

void CKeloStorageCompareMap::AddContainer(const CString& key, const CKeloProperty& property,
                                          const CString& titleName) {
  entries_.insert_or_assign(key, MakeManaged<CKeloStorageCompareMapContainer>(key, property, titleName));
}

void CKeloStorageCompareMap::Load(const CKeloStorage& storage, const CString& path) {
  if (!storage.IsValid()) return;
  CPropertyMap properties;
  for (ULONG id : storage.GetAllPropertyIds()) properties.Add(storage.GetProperty(id, kelo::storage::sofNone));
  CString titleName;
  // The title is looked up before the loop because each entry of this storage receives its name.
  if (CKeloProperty* title = properties.GetTitleProperty()) titleName = title->GetName();
  for (CKeloProperty* property = properties.GetFirst(); property != nullptr; property = properties.GetNext()) {
    CString key = path;
    CString id;
    id.Format("%lu", property->GetId());
    CFileHelpers::AppendPath(key, id.GetString(), kKeySeparator);
    // A later entry with the same key would replace the earlier one. Property 7 of the child Sub
    // below Main gets the key Main\Sub\7.
    AddContainer(key, *property, titleName);
  }
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
    CString childPath = path;
    if (childPath.IsEmpty())
      childPath = child.GetName();
    else
      CFileHelpers::AppendPath(childPath, child.GetName().GetString(), kKeySeparator);
    Load(child, childPath);
  }
}

// The walk follows the key order of the first map; what only the second map holds is reported at
// the end. Without a callback the differences are still counted and only the result tells of them.
bool CKeloStorageCompareMap::Compare(CKeloStorageCompareMap& other, CKeloStorageCompare* callback) {
  bool different = false;
  while (!entries_.empty()) {
    auto entry = entries_.begin();
    // This reference keeps the entry alive once it is erased from the map, for IsEqual and for the
    // callback.
    CManagedObjectPtr<CKeloStorageCompareMapContainer> mine = entry->second;
    entries_.erase(entry);
    auto found = other.entries_.find(mine->GetKey());
    if (found == other.entries_.end()) {
      different = true;
      if (callback != nullptr && callback->OnDifference(CKeloStorageCompare::kOnlyFirst, mine, nullptr)) return false;
      continue;
    }
    CManagedObjectPtr<CKeloStorageCompareMapContainer> theirs = found->second;
    other.entries_.erase(found);
    if (!mine->IsEqual(theirs)) {
      different = true;
      if (callback != nullptr && callback->OnDifference(CKeloStorageCompare::kDifferent, mine, theirs)) return false;
    }
  }
  if (!other.entries_.empty()) {
    different = true;
    if (callback != nullptr) {
      // Every entry that had a partner has been erased by now, so the rest exists in the second
      // map only. A plain break is enough to stop, since the result is already settled.
      for (auto& [key, theirs] : other.entries_)
        if (callback->OnDifference(CKeloStorageCompare::kOnlySecond, nullptr, theirs)) break;
    }
  }
  return !different;
}

bool CKeloStorageCompareMap::IsEqualName(LPCOLESTR a, LPCOLESTR b) {
  // A null text equals only another null, not an empty text.
  if (a == nullptr || b == nullptr) return a == b;
  return std::u16string_view(a) == std::u16string_view(b);
}

bool CKeloStorageCompareMap::IsEqualValue(const VARIANT& a, const VARIANT& b) {
  // The comparison operator is a member of CComVariant, so the left side is wrapped in a copy,
  // which frees itself.
  CComVariant copy(a);
  return copy == b;
}

bool CKeloStorage::Compare(const CKeloStorage& other, CKeloStorageCompare* callback) const {
  CKeloStorageCompareMap first;
  // Keys begin with the root's own name, so two roots with different names share no keys, and
  // their entries are reported as kOnlyFirst and kOnlySecond.
  first.Load(*this, GetName());
  CKeloStorageCompareMap second;
  second.Load(other, other.GetName());
  return first.Compare(second, callback);
}

}  // namespace kelo::corelib
