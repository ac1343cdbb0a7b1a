// CKeloStorage: the value-type client of one storage object.
//
// A wrapper holds one IKeloStorage reference or none; a copy shares the
// object. No operation raises or keeps an HRESULT: failures give an empty
// wrapper, false, 0 or an empty text and change nothing, and an empty
// wrapper answers every operation with its failure value.
//
// Names come in ANSI (process code page) and wide forms that behave alike;
// texts handed back are ANSI.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/corelib/text/compact_name.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {

class CKeloProperty;
class CKeloStream;
class CKeloStorageCompare;

class CKeloStorage : public kelo::corelib::CCompactName {
 public:
  CKeloStorage() = default;
  CKeloStorage(kelo::storage::IKeloStorage* storage);
  // Queried for IKeloStorage; empty when the object lacks it or is null.
  CKeloStorage(IUnknown* object);
  CKeloStorage(IDispatch* object) : CKeloStorage(static_cast<IUnknown*>(object)) {}
  // Only a VT_DISPATCH with an object is queried; any other VARIANT is empty.
  explicit CKeloStorage(const VARIANT& value);
  CKeloStorage(const CKeloStorage& other) = default;
  CKeloStorage(CKeloStorage&& other) noexcept = default;
  virtual ~CKeloStorage() = default;

  CKeloStorage& operator=(const CKeloStorage& other) = default;
  CKeloStorage& operator=(CKeloStorage&& other) noexcept = default;
  CKeloStorage& operator=(kelo::storage::IKeloStorage* storage);
  CKeloStorage& operator=(IUnknown* object);
  CKeloStorage& operator=(IDispatch* object) { return *this = static_cast<IUnknown*>(object); }

  bool IsValid() const { return static_cast<bool>(storage_); }
  // The held pointer, without a new reference.
  kelo::storage::IKeloStorage* GetInterface() const { return storage_.Get(); }
  IDispatch* GetDispatch() const { return storage_.Get(); }
  IUnknown* GetUnknown() const { return storage_.Get(); }
  static bool IsKeloStorage(IUnknown* object);

  // Whole storages through the storage creator; empty on any failure.
  static CKeloStorage CreateTemporary(ULONG mode);
  // A null path gives CreateTemporary(mode); an existing file is replaced.
  static CKeloStorage CreateFile(LPCSTR path, ULONG mode);
  static CKeloStorage CreateFile(LPCOLESTR path, ULONG mode);
  static CKeloStorage OpenFile(LPCSTR path, ULONG mode);
  static CKeloStorage OpenFile(LPCOLESTR path, ULONG mode);
  // Wraps an OLE structured storage (any object that also answers IDispatch).
  static CKeloStorage Attach(IUnknown* nativeStorage, ULONG mode);

  // Children. A null name creates a child under a new compact name.
  CKeloStorage CreateStorage(LPCSTR name, ULONG flags = kelo::storage::sofNone) const;
  CKeloStorage CreateStorage(LPCOLESTR name, ULONG flags = kelo::storage::sofNone) const;
  CKeloStorage CreateStorage(std::nullptr_t, ULONG flags = kelo::storage::sofNone) const { return CreateUniqueStorage(flags); }
  CKeloStorage CreateUniqueStorage(ULONG flags = kelo::storage::sofNone) const;
  CKeloStream CreateStream(LPCSTR name, ULONG flags = kelo::storage::sofNone) const;
  CKeloStream CreateStream(LPCOLESTR name, ULONG flags = kelo::storage::sofNone) const;
  CKeloStream CreateStream(std::nullptr_t, ULONG flags = kelo::storage::sofNone) const;
  CKeloStream CreateUniqueStream(ULONG flags = kelo::storage::sofNone) const;

  // A name may be a child name, a path or a class GUID in braces, as the
  // storage object resolves it; a null name gives an empty wrapper.
  CKeloStorage GetStorage(LPCSTR name, ULONG flags = kelo::storage::sofNone) const;
  CKeloStorage GetStorage(LPCOLESTR name, ULONG flags = kelo::storage::sofNone) const;
  CKeloStream GetStream(LPCSTR name, ULONG flags = kelo::storage::sofNone) const;
  CKeloStream GetStream(LPCOLESTR name, ULONG flags = kelo::storage::sofNone) const;

  // The child found by key (a class GUID finds it by class, any other text
  // by name), or a new one that gets both its name and its class.
  CKeloStorage GetOrCreateStorage(LPCSTR key, LPCSTR nameOrClass, ULONG flags = kelo::storage::sofNone) const;
  CKeloStorage GetOrCreateStorage(LPCOLESTR key, LPCOLESTR nameOrClass, ULONG flags = kelo::storage::sofNone) const;

  // With flags 0 every id yields a property object; with sofNoCreate only
  // a property the storage holds.
  CKeloProperty CreateProperty(ULONG id, ULONG flags = kelo::storage::sofNone) const;
  CKeloProperty GetProperty(ULONG id, ULONG flags = kelo::storage::sofNone) const;

  bool RemoveStorage(LPCSTR name) const;
  bool RemoveStorage(LPCOLESTR name) const;
  bool RemoveStorage(const CKeloStorage& child) const;
  bool RemoveStream(LPCSTR name) const;
  bool RemoveStream(LPCOLESTR name) const;
  bool RemoveStream(const CKeloStream& child) const;
  bool RemoveProperty(ULONG id) const;
  bool RemoveProperty(const CKeloProperty& property) const;

  bool RenameStorage(LPCSTR oldName, LPCSTR newName) const;
  bool RenameStorage(LPCOLESTR oldName, LPCOLESTR newName) const;
  bool RenameStream(LPCSTR oldName, LPCSTR newName) const;
  bool RenameStream(LPCOLESTR oldName, LPCOLESTR newName) const;

  CKeloStorage GetParent() const;
  ULONG GetChildCount() const;

  CComPtr<kelo::storage::IKeloStorageEnumerator> GetStorageEnumerator() const;
  CComPtr<kelo::storage::IKeloStreamEnumerator> GetStreamEnumerator() const;
  // With a set (a property set's format id in braces) only that set's ids.
  CComPtr<kelo::storage::IKeloPropertyEnumerator> GetPropertyEnumerator(LPCOLESTR set = nullptr) const;

  // The ids of every property that has a name or a value, in the storage's
  // order: the storage enumerates only named properties once any has a
  // name, and a value without a name must not drop out of a copy or a
  // comparison.
  std::vector<ULONG> GetAllPropertyIds() const;

  // Class, name and path.
  bool SetClass(LPCSTR classText) const;
  bool SetClass(LPCOLESTR classText) const;
  CString GetClass() const;
  CString GetName() const;
  CString GetPath() const;
  // Whether the class is the GUID the text names, whatever the case of its
  // letters (the storage gives its class back in capitals).
  bool IsClass(LPCSTR classText) const;

  bool Commit() const;
  bool Revert() const;
  void NotifyClients(ULONG type, IDispatch* child = nullptr) const;

  // Copies the source into a new child of the source's name (asChild) or
  // into this storage, keeping this storage's class when the copy brings
  // none.
  bool AddCopyOf(const CKeloStorage& source, bool asChild) const;
  // Copies the property values of a source of the same name, and with
  // recurse those of every child both sides have; true when the names match.
  bool Merge(const CKeloStorage& source, bool recurse, bool notify, bool force) const;
  // False, with the id, for the first required property that is empty.
  bool CheckRequired(ULONG* firstMissingId = nullptr) const;
  // True when both trees hold equal properties; each difference goes to
  // the callback (may be null), which can stop the walk.
  bool Compare(const CKeloStorage& other, CKeloStorageCompare* callback) const;

 private:
  CComPtr<kelo::storage::IKeloStorage> storage_;
};

}  // namespace kelo::corelib
