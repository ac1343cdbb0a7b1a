/*
 * Counts, finds and creates child nodes for the list stores and puts captions on their properties.
 * Counting and finding by position each walk the children from the start, so their cost grows with
 * the list.
 */
#include "store/list_helpers.h"

#include "store/kelo_store_manager.h"

namespace kelo::store {

using kelo::storage::sofNone;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

namespace {

// One body serves both the narrow and the wide name overload below.
template <class Name>
CKeloStorage CreateChild(const CKeloStorage& storage, Name name, LPCSTR classId) {
  if (name == nullptr || !storage.IsValid()) return CKeloStorage();
  CKeloStorage child = storage.CreateStorage(name, sofNone);
  if (!child.IsValid()) return CKeloStorage();
  if (!child.SetClass(classId)) {
    // A node left without its class would still be found by name, so FindEntry would not make a
    // proper one in its place.
    storage.RemoveStorage(name);
    return CKeloStorage();
  }
  return child;
}

}  // namespace

LONG CountChildren(const CKeloStorage& storage) {
  LONG count = 0;
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) ++count;
  return count;
}

CKeloStorage ChildAt(const CKeloStorage& storage, ULONG index) {
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
    // The enumerator's own index decides, not a count kept here; a position that no child has
    // gives an invalid storage.
    if (children.GetIndex() == index) return child;
  }
  return CKeloStorage();
}

CKeloStorage CreateChildOfClass(const CKeloStorage& storage, LPCSTR name, LPCSTR classId) {
  return CreateChild(storage, name, classId);
}

CKeloStorage CreateChildOfClass(const CKeloStorage& storage, LPCOLESTR name, LPCSTR classId) {
  return CreateChild(storage, name, classId);
}

bool SetCaption(const CKeloStorage& storage, ULONG id, LPCSTR classId, ULONG display) {
  if (!storage.IsValid()) return false;
  CKeloProperty caption = storage.CreateProperty(id);
  if (!caption.IsValid()) return false;
  // The name is stored as a text id looked up by class and property, not as finished text.
  caption.SetName(TextId(FindModuleStringId(classId, static_cast<LONG>(id), STORE_TEXT_CAPTION)));
  caption.SetDisplay(display);
  return true;
}

}  // namespace kelo::store
