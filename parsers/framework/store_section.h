// CStoreSection: the base of every section writer, a storage wrapper over
// one section of a record or of the device's own storage, with the steps
// every writer repeats: a property described on its first write, numbered
// entries, an announced new child.
#pragma once

#include "corelib/storage_client/kelo_property.h"
#include "corelib/storage_client/kelo_storage.h"
#include "corelib/storage_client/kelo_stream.h"

class CStoreSection : public CKeloStorage {
 public:
  CStoreSection() = default;
  ~CStoreSection() override = default;
  CStoreSection(const CStoreSection&) = delete;
  CStoreSection& operator=(const CStoreSection&) = delete;

  void Attach(const CKeloStorage& storage) { CKeloStorage::operator=(storage); }

 protected:
  // The property by id; when it has no name yet, describe(property) runs and
  // a true answer tells the section's clients about it.
  template <class Describe>
  CKeloProperty PrepareProperty(ULONG id, Describe&& describe) const {
    CKeloProperty property = GetProperty(id);
    if (property.IsValid() && !property.HasName() && describe(property)) {
      NotifyClients(2, property.GetInterface());
    }
    return property;
  }
  // The stream named like this section (or like `owner`), made and
  // announced when missing; an empty stream when neither works.
  static CKeloStream OpenOwnStream(const CKeloStorage& owner);
  // A new numbered entry "<prefix>%08lX" of the class, counted in
  // property 4; empty when it cannot be made.
  CKeloStorage CreateNumberedEntry(const char* prefix, const char* classId) const;
  ULONG GetEntryCount() const;
};
