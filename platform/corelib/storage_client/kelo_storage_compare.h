// Comparison of two storage trees: each tree is flattened into a map with
// one entry per property, keyed by the storage path and the property id,
// and the two maps are compared entry by entry. The title property of each
// storage names its entries and is not itself compared.
#pragma once

#include <map>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::corelib {

class CKeloStorageCompareMapContainer;

// Receives the differences; answering true stops the comparison.
class CKeloStorageCompare {
 public:
  enum Kind { kOnlyFirst = 0, kDifferent = 1, kOnlySecond = 2 };

  virtual ~CKeloStorageCompare() = default;
  // kind 0: only in the first tree (second is null); 1: in both, different;
  // 2: only in the second tree (first is null). Entries are valid during
  // the call only.
  virtual bool OnDifference(int kind, CKeloStorageCompareMapContainer* first,
                            CKeloStorageCompareMapContainer* second) = 0;
};

// One entry: what is compared of one property.
class CKeloStorageCompareMapContainer : public CManagedObject {
 public:
  CKeloStorageCompareMapContainer(const CString& key, const CKeloProperty& property, const CString& titleName);

  bool IsEqual(const CKeloStorageCompareMapContainer* other) const;
  // A text unchanged, anything else as neutral English text; empty when it
  // does not convert.
  CString GetValueText() const;
  bool IsValueEmpty() const { return value_.vt == VT_EMPTY || value_.vt == VT_NULL; }

  const CString& GetTitleName() const { return title_name_; }
  const CString& GetKey() const { return key_; }
  const CString& GetName() const { return name_; }
  const CComVariant& GetValue() const { return value_; }
  ULONG GetControl() const { return control_; }
  ULONG GetUi() const { return ui_; }
  const CComVariant& GetChoices() const { return choices_; }

 private:
  bool IsEqualChoices(const VARIANT& other) const;

  CString title_name_;
  CString key_;
  CString name_;
  CComVariant value_;
  ULONG control_ = 0;
  ULONG ui_ = 0;
  CComVariant choices_;
};

class CKeloStorageCompareMap {
 public:
  CKeloStorageCompareMap() = default;
  CKeloStorageCompareMap(const CKeloStorageCompareMap&) = delete;
  CKeloStorageCompareMap& operator=(const CKeloStorageCompareMap&) = delete;
  virtual ~CKeloStorageCompareMap() = default;

  // Adds an entry for every property of the tree below the storage; keys
  // start with the path.
  void Load(const CKeloStorage& storage, const CString& path);
  void AddContainer(const CString& key, const CKeloProperty& property, const CString& titleName);
  // True when both maps hold equal entries; empties both as it goes.
  bool Compare(CKeloStorageCompareMap& other, CKeloStorageCompare* callback);

  static bool IsEqualName(LPCOLESTR a, LPCOLESTR b);
  // Same type and equal value for the simple types; any other type differs.
  static bool IsEqualValue(const VARIANT& a, const VARIANT& b);

 private:
  std::map<CString, CManagedObjectPtr<CKeloStorageCompareMapContainer>> entries_;
};

}  // namespace kelo::corelib
