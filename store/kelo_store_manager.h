// The store manager maps a section class and a property id to the string
// resource ids of the module that uses the store model, so that the same
// store class shows the captions, formats and masks of whichever module
// creates the section. Each module holds exactly one manager for its life.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"

namespace kelo::store {

// Kinds of texts a table entry names.
enum eStoreTextKind : LONG {
  STORE_TEXT_ANY = -1,
  STORE_TEXT_CAPTION = 1,
  STORE_TEXT_FORMAT = 2,
  STORE_TEXT_MASK = 3,
};

struct KeloStoreManagerEntry {
  LPCSTR classText;  // braced class GUID, or a permission object's name
  LONG id;           // -1: any id
  LONG kind;         // -1: any kind
  UINT stringId;
};

class CKeloStoreManager : public kelo::corelib::CManagedObject {
 public:
  // The string id of the first entry that matches (its class the same GUID,
  // in any letter case); 0 for none.
  virtual UINT FindStringId(LPCSTR classText, LONG id, LONG kind);
  // A text the module composes for an entry; the base has none.
  virtual CString GetString(LPCSTR classText, LONG id, LONG kind);
  // An entry of this class and exactly this id (an entry for any id does not
  // count).
  virtual bool HasEntry(LPCSTR classText, LONG id);
  virtual bool GetTable(const KeloStoreManagerEntry** entries, int* count);
};

// The module's store manager, installed when the module is loaded and
// released when it is unloaded. Installing fails while one is installed.
// A manager that is refused is released, so a new object passed in never leaks.
bool InstallModuleStoreManager(const kelo::corelib::CManagedObjectPtr<CKeloStoreManager>& manager);
void ReleaseModuleStoreManager();
CKeloStoreManager* GetModuleStoreManager();

// FindStringId of the module's manager, truncated to 16 bits; 0 without one.
UINT FindModuleStringId(LPCSTR classText, LONG id, LONG kind);

}  // namespace kelo::store
