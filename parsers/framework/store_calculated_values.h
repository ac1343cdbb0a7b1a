// CStoreCalculatedValues: the record's "0202.CalculatedValues", with one
// child per value computed from the samples while the cycle runs. The
// computations are classes of the parser modules (derived from
// CStoreCalculatedValue), registered by the configuration; every sample set
// goes to every one of them.
#pragma once

#include <string>
#include <vector>

#include "platform/atl/coledatetime.h"
#include "platform/corelib/system/managed_object.h"
#include "parsers/framework/store_section.h"

namespace kelo::parsers {

class CGenericConfig;
class CSensorsValueMap;

class CStoreCalculatedValue : public CStoreSection, public kelo::corelib::CManagedObject {
 public:
  CStoreCalculatedValue() = default;
  explicit CStoreCalculatedValue(const kelo::corelib::CKeloStorage& storage) { Attach(storage); }

  virtual bool Init() { return true; }
  // The computation: one sample set at a time in 1/100 s.
  virtual bool Process(const CSensorsValueMap& values, ULONG time) = 0;

  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool IsEnabled() const { return enabled_; }

  // The properties a computation writes its results into (what each means
  // is the computation's); forced, without notification.
  bool SetValue(const VARIANT& value) const;
  // A text, or a string-table id below 0x10000.
  bool SetText(const char* text) const;
  bool SetDateTime(const COleDateTime& date) const;
  bool SetFlag(bool value) const;

 private:
  // False without writing for a value whose node the record lacks.
  template <class Field, class Value>
  bool StoreResult(Field field, const Value& value) const {
    return IsValid() && Checked(kelo::record_format::Store(GetProperty(field.id), field, value, false, true));
  }

  bool enabled_ = true;
};

class CStoreCalculatedValues : public CStoreSection {
 public:
  ~CStoreCalculatedValues() override = default;

  virtual bool Init() = 0;
  virtual bool Process(const CSensorsValueMap&, ULONG) { return false; }
  virtual void SetEnabledByName(const char* name, bool enabled) = 0;
  virtual size_t GetCount() const { return 0; }
  virtual CStoreCalculatedValue* GetByIndex(size_t) const { return nullptr; }
};

class CStoreCalculatedValuesExt : public CStoreCalculatedValues {
 public:
  // A value whose Init fails is not kept (still true). A kept value counts
  // its failed writes with this section's.
  bool Add(CStoreCalculatedValue* value, const char* name);
  bool Process(const CSensorsValueMap& values, ULONG time) override;
  void SetEnabledByName(const char* name, bool enabled) override;
  size_t GetCount() const override { return values_.size(); }
  CStoreCalculatedValue* GetByIndex(size_t i) const override;

 private:
  struct Entry {
    kelo::corelib::CManagedObjectPtr<CStoreCalculatedValue> value;
    std::string name;
  };
  std::vector<Entry> values_;
};

class CStoreCalculatedValuesGeneric : public CStoreCalculatedValuesExt {
 public:
  explicit CStoreCalculatedValuesGeneric(CGenericConfig* config);
  ~CStoreCalculatedValuesGeneric() override;

  bool Init() override;

 private:
  kelo::corelib::CManagedObjectPtr<CGenericConfig> config_;
  bool registered_ = false;
};

}  // namespace kelo::parsers
