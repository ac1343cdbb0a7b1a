// CPropertyMap: the properties of a storage in memory, ordered by id, with
// the one that serves as the storage's title and the next free id.
#pragma once

#include <map>

#include "platform/corelib/storage_client/kelo_property.h"

namespace kelo::corelib {

class CPropertyMap {
 public:
  CPropertyMap() = default;
  // The cursor points into the map: a copy would share it.
  CPropertyMap(const CPropertyMap&) = delete;
  CPropertyMap& operator=(const CPropertyMap&) = delete;
  virtual ~CPropertyMap() = default;

  // Replaces an entry of the same id; a property shown as title becomes the
  // title property. Empty wrappers are ignored.
  void Add(const CKeloProperty& property);

  int GetCount(bool withoutTitle) const;
  // The entries other than the title property, ascending by id; the
  // pointers stay valid while the map lives; null at the end.
  CKeloProperty* GetFirst();
  CKeloProperty* GetNext();
  // The entry at a position of the GetFirst/GetNext order. The positions
  // are numbered once, at the first call, which also moves the cursor to
  // the end; later entries are not reachable this way.
  CKeloProperty* GetAt(int index);

  // The first id from 3 up that has no entry; 0xFFFFFFFF when none is left.
  ULONG GetFreeId() const;

  bool HasTitleProperty() const { return title_.IsValid(); }
  CKeloProperty* GetTitleProperty() { return title_.IsValid() ? &title_ : nullptr; }

 private:
  bool IsTitle(const CKeloProperty& property) const;

  std::map<ULONG, CKeloProperty> properties_;
  std::map<ULONG, CKeloProperty>::iterator cursor_ = properties_.end();
  std::map<int, ULONG> index_;
  CKeloProperty title_;
  ULONG highest_id_ = 3;
};

}  // namespace kelo::corelib
