// Sections of fields that users define themselves: the user fields of a
// device (copied into each of its records) and the routine-test form. Each
// field is a text property under the lowest free id from 3 upwards; the
// caption is property 3.
#pragma once

#include "platform/atl/cstringarray.h"
#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreUserDefined : public CKeloStore {
 public:
  enum Property : ULONG { CAPTION = 3 };

  CKeloStoreUserDefined() = default;
  explicit CKeloStoreUserDefined(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  kelo::corelib::CKeloProperty SetCaption(LPCSTR nameOrId, ULONG display, bool notify);
  kelo::corelib::CKeloProperty AddField(LPCSTR nameOrId, LPCSTR value, ULONG display, bool required, bool clearing, bool notify);
  kelo::corelib::CKeloProperty AddChoiceField(LPCSTR nameOrId, const CStringArray& choices, ULONG display, bool required,
                               bool clearing, bool notify);
  // Removing the last field removes the whole section; the store then
  // holds no node.
  bool RemoveField(const kelo::corelib::CKeloProperty& field, bool notify);
  kelo::corelib::CKeloProperty FindFieldByName(LPCSTR name) const;
  void AddValueToChoices(kelo::corelib::CKeloProperty& field);
  // 0xFFFFFFFF when no id is left.
  ULONG GetFreeFieldId() const;
  // Fields of the source replace fields of the same name here; the others
  // are added.
  bool CopyFrom(const CKeloStoreUserDefined* source, bool notify);

  // The section store of the property's parent, by the parent's class.
  static kelo::corelib::CManagedObjectPtr<CKeloStoreUserDefined> FromProperty(const kelo::corelib::CKeloProperty& property);

 protected:
  bool SetDefaultsOf(LPCSTR classId);

 private:
  kelo::corelib::CKeloProperty NewField(LPCSTR nameOrId, ULONG display, ULONG control, bool required, bool clearing);
};

class CKeloStoreUserFields : public CKeloStoreUserDefined {
 public:
  using CKeloStoreUserDefined::CKeloStoreUserDefined;
  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }
  bool SetDefaults() { return SetDefaultsOf(GetClassId()); }
};

class CKeloStoreRoutineTest : public CKeloStoreUserDefined {
 public:
  using CKeloStoreUserDefined::CKeloStoreUserDefined;
  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }
  bool SetDefaults() { return SetDefaultsOf(GetClassId()); }
};

}  // namespace kelo::store
