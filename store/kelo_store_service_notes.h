// The service notes of a device: maintenance instructions (change a seal,
// validate, clean) whose due state is computed from their conditions. A
// note can be postponed until tomorrow or indefinitely; carrying it out
// resets its conditions.
#pragma once

#include "platform/atl/cstringarray.h"
#include "store/kelo_store.h"

namespace kelo::store {

class CKeloStoreDevice;
class CKeloStoreServiceNote;
class CKeloStoreServiceNoteConditions;

class CKeloStoreServiceNotes : public CKeloStore {
 public:
  CKeloStoreServiceNotes() = default;
  // Holds the node only when it is of the service-note list class.
  explicit CKeloStoreServiceNotes(const kelo::corelib::CKeloStorage& storage);

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  bool SetDefaults();

  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNote> AddServiceNote(bool notify);
  // A failed copy leaves no child behind.
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNote> AddCopy(const CKeloStoreServiceNote* source, bool notify);

  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNote> GetFirst();
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNote> GetNext();
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNote> GetByName(LPCSTR name) const;
  bool HasNotes() const;
  LONG GetCount() const;

  // Removes the note; with an owner, the emptied list goes as well. The
  // result is that of removing the note.
  bool RemoveNote(const CKeloStoreServiceNote* note, CKeloStore* owner, bool notify);

  bool HasDueNote(bool excludePostponed);
  // Update(device, flags) on every note; true when any answered true.
  bool Apply(CKeloStoreDevice* device, ULONG flags);
  void ApplyMode(ULONG mode);

 private:
  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNote> Wrap(const kelo::corelib::CKeloStorage& child) const;

  kelo::corelib::CKeloStorageEnumerator notes_;
};

class CKeloStoreServiceNote : public CKeloStore {
 public:
  enum Property : ULONG {
    CAPTION = 3,
    NAME = 4,
    TYPE = 5,
    DESCRIPTION = 6,
    RESULT_REQUEST = 7,
    COMMENT = 8,
    STATE = 9,
    POSTPONED_UNTIL = 10,
    OPTIONS = 11,
  };
  enum Type : ULONG {
    TYPE_VALIDATION = 0,
    TYPE_SERVICE = 1,
    TYPE_CLEANING = 2,
    TYPE_CHANGE = 3,
    TYPE_TEST = 4,
    TYPE_VERIFICATION = 5,
    TYPE_UNKNOWN = 6,
  };
  enum State : ULONG { STATE_RESET = 0, STATE_NOT_DUE = 1, STATE_DUE = 2, STATE_POSTPONED = 3 };
  // Flags of Update, handled in the order postpone indefinitely, postpone
  // until tomorrow, carried out, evaluate, refresh.
  enum UpdateFlag : ULONG {
    UPDATE_POSTPONE_TOMORROW = 1,
    UPDATE_POSTPONE_INDEFINITELY = 2,
    UPDATE_EVALUATE = 4,
    UPDATE_CARRIED_OUT = 8,
    UPDATE_REFRESH = 16,
  };
  enum Mode : ULONG { MODE_DEFINITION = 0, MODE_OVERVIEW = 1, MODE_EXECUTION = 2 };
  enum Option : ULONG { OPTION_FIXED = 1 };

  CKeloStoreServiceNote() = default;
  explicit CKeloStoreServiceNote(const kelo::corelib::CKeloStorage& storage) : CKeloStore(storage) {}

  static LPCSTR GetClassId();
  static LPCSTR GetStorageName();
  static bool IsKindOf(const kelo::corelib::CKeloStorage& storage) { return IsOfClass(storage, GetClassId()); }

  CString GetName() const { return GetPropertyText(NAME); }
  bool SetName(LPCSTR text, bool notify) { return SetPropertyText(NAME, text, notify); }
  ULONG GetType() const { return GetPropertyNumber(TYPE); }
  bool SetType(ULONG value, bool notify) { return SetPropertyNumber(TYPE, value, notify); }
  CString GetTypeFormat() const { return GetProperty(TYPE).GetFormat(); }
  CString GetDescription() const { return GetPropertyText(DESCRIPTION); }
  bool SetDescription(LPCSTR text, bool notify) { return SetPropertyText(DESCRIPTION, text, notify); }
  CString GetResultRequest() const { return GetPropertyText(RESULT_REQUEST); }
  bool SetResultRequest(LPCSTR text, bool notify) { return SetPropertyText(RESULT_REQUEST, text, notify); }
  bool GetResultChoices(CStringArray& choices) const;
  bool SetResultChoices(const CStringArray& choices);
  bool AddResultChoice(LPCSTR text);
  CString GetComment() const { return GetPropertyText(COMMENT); }
  bool SetComment(LPCSTR text, bool notify) { return SetPropertyText(COMMENT, text, notify); }
  ULONG GetState() const { return GetPropertyNumber(STATE); }
  bool SetState(ULONG value, bool notify) { return SetPropertyNumber(STATE, value, notify); }
  // The null date when absent or not a set date.
  COleDateTime GetPostponedUntil() const;
  bool SetPostponedUntil(const COleDateTime& date, bool notify);
  ULONG GetOptions() const { return GetPropertyNumber(OPTIONS); }
  bool SetOptions(ULONG value, bool notify);

  // Due (state 2), or postponed (state 3) unless postponed ones are excluded.
  bool TestState(bool excludePostponed) const;
  void SetDisplayAndFlags(ULONG id, ULONG display, ULONG flags);
  void ApplyMode(ULONG mode);

  kelo::corelib::CManagedObjectPtr<CKeloStoreServiceNoteConditions> GetConditions(bool create, bool notify);

  // Postpones, resets after the note was carried out, evaluates the due
  // state and refreshes the conditions' current values, as the flags say.
  bool Update(CKeloStoreDevice* device, ULONG flags);

  bool SetDefaults();
};

}  // namespace kelo::store
