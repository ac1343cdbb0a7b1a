// CStoreAccessories and CStoreLoads: entries of three values each under a
// unique name, in the properties the record format gives each kind.
#pragma once

#include "record_format/accessories.h"
#include "parsers/framework/store_section.h"

namespace kelo::parsers {

class CStoreValueTriples : public CStoreSection {
 public:
  // Nothing when the first value is empty or the second and third both are.
  bool Add(const VARIANT& first, const VARIANT& second, const VARIANT& third) const;

 protected:
  CStoreValueTriples(LPCSTR entry_class, const kelo::record_format::ValueTriple& fields)
      : entry_class_(entry_class), fields_(fields) {}

 private:
  LPCSTR entry_class_;
  kelo::record_format::ValueTriple fields_;
};

class CStoreAccessories : public CStoreValueTriples {
 public:
  CStoreAccessories();
};

class CStoreLoads : public CStoreValueTriples {
 public:
  CStoreLoads();
};

}  // namespace kelo::parsers
