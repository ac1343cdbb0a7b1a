// CStoreAccessories and CStoreLoads: entries of three values each under a
// unique name; the loads keep their second value in property 6 and their
// third in property 5.
#pragma once

#include "parsers/framework/store_section.h"

class CStoreValueTriples : public CStoreSection {
 public:
  // Nothing when the first value is empty or the second and third both are.
  bool Add(const VARIANT& first, const VARIANT& second, const VARIANT& third) const;

 protected:
  CStoreValueTriples(const char* entryClass, const ULONG* ids) : m_entryClass(entryClass), m_ids(ids) {}

 private:
  const char* m_entryClass;
  const ULONG* m_ids;
};

class CStoreAccessories : public CStoreValueTriples {
 public:
  CStoreAccessories();
};

class CStoreLoads : public CStoreValueTriples {
 public:
  CStoreLoads();
};
