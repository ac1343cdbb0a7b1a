// CStoreSection: the base of every section writer, a storage wrapper over
// one section of a record or of the device's own storage, with the steps
// every writer repeats: a property described on its first write, numbered
// entries, an announced new child. Ids and stored forms come from the
// record format; every write the storage refuses is counted in the tally
// of the tree the section belongs to.
#pragma once

#include <cstdint>

#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "record_format/field.h"
#include "parsers/framework/write_tally.h"

namespace kelo::parsers {

class CStoreSection : public kelo::corelib::CKeloStorage {
 public:
  CStoreSection() = default;
  ~CStoreSection() override = default;
  CStoreSection(const CStoreSection&) = delete;
  CStoreSection& operator=(const CStoreSection&) = delete;

  void Attach(const kelo::corelib::CKeloStorage& storage) { kelo::corelib::CKeloStorage::operator=(storage); }

  // Where this writer counts its failed writes; the writer that made it sets
  // it (not owned; it outlives the section writers of its tree). Without a
  // tally failures are only answered.
  void SetTally(CWriteTally* tally) { tally_ = tally; }
  CWriteTally* GetTally() const { return tally_; }

 protected:
  // Answers `written`; a write that failed is counted.
  bool Checked(bool written) const;

  // The property by id; when it has no name yet, describe(property) runs and
  // a true answer tells the section's clients about it.
  template <class Describe>
  kelo::corelib::CKeloProperty PrepareProperty(ULONG id, Describe&& describe) const {
    kelo::corelib::CKeloProperty property = GetProperty(id);
    if (property.IsValid() && !property.HasName() && describe(property)) {
      NotifyClients(kelo::storage::STORE_CHANGE_TYPE_INSERT, property.GetInterface());
    }
    return property;
  }
  // Prepares the field's property and writes the value, with notification
  // and forced.
  template <class Field, class Value, class Describe>
  bool WriteField(Field field, const Value& value, Describe&& describe) const {
    kelo::corelib::CKeloProperty property = PrepareProperty(field.id, describe);
    return Checked(kelo::record_format::Store(property, field, value, true, true));
  }
  // The stream named like `owner`, made and announced when missing; an empty
  // stream, counted as a failed write, when neither works.
  kelo::corelib::CKeloStream OpenOwnStream(const kelo::corelib::CKeloStorage& owner) const;
  // A new numbered entry of the class, counted in the list's count; empty
  // when it cannot be made.
  kelo::corelib::CKeloStorage CreateNumberedEntry(LPCSTR prefix, LPCSTR class_id, kelo::record_format::UnsignedField count) const;

 private:
  CWriteTally* tally_ = nullptr;
};

// A string-table id as a text argument of the storage wrappers.
inline LPCSTR StringId(UINT id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }

}  // namespace kelo::parsers
