// CComKeloStorage: one node of the storage tree, over one storage element of
// a compound file. It hands out its child storages, streams and properties,
// keeps the objects it handed out in its caches, and tells advised clients
// about changes when asked to.
//
// Locking: lock_ guards the node and the caches. Locks are taken parent
// before child, and a node's lock before the back-link's mutex (a property
// reaches its node through the link while the node holds its lock); only
// the last Release takes the link's mutex, to clear the link, and deletes
// after letting it go. Events go out without the lock, on the
// connection point's snapshot of its sinks: a sink may wait on a thread
// that uses this storage. The parent link, child mode and the list of
// children with unwritten sets are set by Bind before the object is handed
// out; that list's own mutex is taken after every lock here (see
// UnwrittenChildren), so a node marks itself in its parent's list without
// its parent's lock.
#pragma once

#include <map>
#include <set>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/stg/property_storage.h"
#include "platform/stg/storage.h"
#include "platform/corelib/storage_client/property_rows.h"
#include "storage/generic/child_table.h"
#include "storage/generic/generic_helpers.h"
#include "storage/generic/unwritten_children.h"
#include "platform/contracts/storage_interfaces.h"

namespace kelo::storage {

class CComKeloProperty;
class CComKeloStream;

// Aligned to a cache line, so that the interface pointers and the count,
// which every hand-out and release touches, share the object's first line.
class alignas(64) CComKeloStorage final
    : public ComObject<kelo::com::DispatchImpl<CComKeloStorage, IKeloStorage2>, ISupportErrorInfo,
                       kelo::com::ConnectionPointContainerImpl, kelo::corelib::IKeloPropertyRows> {
 public:
  using Link = BackLink<CComKeloStorage>;

  CComKeloStorage();
  ~CComKeloStorage() override;

  static std::span<const kelo::com::DispatchMember<CComKeloStorage>> DispatchMembers();

  // Puts the object over its node; done once, right after it was made.
  // A child takes unchanging from its parent; a root is told by its maker
  // whether nothing can change what its file holds while it is open.
  void Bind(CComPtr<IStorage> node, CComKeloStorage* parent, DWORD child_mode, bool unchanging = false);

  // Whether a file opened with this compound-file mode is one that nobody
  // can write while it is open: open only to read, others kept from writing.
  static bool UnchangingMode(DWORD mode);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;
  ULONG Release() override;
  // For the back-link's Get, under its mutex (see BackLink).
  bool TakeReferenceUnlessDying();

  // IKeloStorage
  HRESULT CreateStorage(BSTR Name, ULONG Flags, IDispatch** Storage) override;
  HRESULT CreateStream(BSTR Name, ULONG Flags, IDispatch** Stream) override;
  HRESULT CreateProperty(ULONG Id, ULONG Flags, IDispatch** Property) override;
  HRESULT GetStorage(BSTR Name, ULONG Flags, IDispatch** Storage) override;
  HRESULT GetStream(BSTR Name, ULONG Flags, IDispatch** Stream) override;
  HRESULT GetProperty(ULONG Id, ULONG Flags, IDispatch** Property) override;
  HRESULT GetStorageEnumerator(IDispatch** StorageEnumerator) override;
  HRESULT GetStreamEnumerator(IDispatch** StreamEnumerator) override;
  HRESULT GetPropertyEnumerator(IDispatch** PropertyEnumerator) override;
  HRESULT RemoveStorage(BSTR Name) override;
  HRESULT RemoveStream(BSTR Name) override;
  HRESULT RemoveProperty(ULONG Id) override;
  HRESULT SetClass(BSTR Class) override;
  HRESULT GetClass(BSTR* Class) override;
  HRESULT GetParent(IDispatch** Parent) override;
  HRESULT GetChildCount(ULONG* Childs) override;
  HRESULT Copy(IDispatch* Storage) override;
  HRESULT GetName(BSTR* Name) override;
  HRESULT GetPath(BSTR* Path) override;
  HRESULT NotifyClients(ULONG Type, IDispatch* Child) override;
  HRESULT Commit() override;
  HRESULT Revert() override;
  HRESULT GetPropertyEnumeratorExt(IDispatch** PropertyEnumerator, BSTR Sps) override;
  HRESULT CopyExt(IDispatch* Storage, ULONG Flags) override;
  // IKeloStorage2
  HRESULT RenameStorage(BSTR Old, BSTR New) override;
  HRESULT RenameStream(BSTR Old, BSTR New) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

  // IKeloPropertyRows (com_kelo_storage_rows.cpp). The properties this
  // object has handed out answer for themselves, each under its own lock;
  // the others are read from the sets in one read each, and their rows go
  // out with no lock held.
  HRESULT ReadPropertyRows(kelo::corelib::IKeloPropertyRowSink* sink) override;

  // For the property, stream and enumerator objects of this node.
  // The open attribute property set of this node, created when asked;
  // kept in the property-set cache unless flags holds sofNoCache.
  bool OpenPropertySet(const FMTID& fmtid, ULONG flags, CComPtr<IPropertyStorage>& set, bool create);
  // One property of an attribute set, read or written under this node's
  // lock: a commit flushes the cached sets under the same lock, so a write
  // and its mark go to a commit together or both wait for the next one.
  // The write creates the set when missing; the read fails with E_FAIL
  // when there is none.
  HRESULT ReadSetProperty(const FMTID& fmtid, ULONG flags, PROPID id, PROPVARIANT* value);
  HRESULT WriteSetProperty(const FMTID& fmtid, ULONG flags, PROPID id, const PROPVARIANT& value);
  CComPtr<IStorage> Node();
  const std::shared_ptr<Link>& link() const { return link_; }
  // The path as GetPath answers it; empty for a root in memory.
  std::u16string PathText();
  // The key under which the parent caches this node (see cache_key_).
  std::string_view CacheKey() const { return cache_key_.view(); }

 private:
  struct SplitName {
    std::u16string first;
    std::u16string rest;
  };

  std::u16string NameText() KELO_REQUIRES(lock_);  // empty when the node has no name
  SplitName SplitPath(std::u16string_view name) KELO_REQUIRES(lock_);
  // The name of the first child of the class; empty when there is none.
  std::u16string FindChildByClass(const CLSID& clsid) KELO_REQUIRES(lock_);
  CComPtr<CComKeloStorage> OpenChild(const std::u16string& name, ULONG flags) KELO_REQUIRES(lock_);
  // Wrap an opened element and cache it under key, its NameKey.
  CComPtr<CComKeloStorage> WrapChild(CComPtr<IStorage> element, std::string key, ULONG flags) KELO_REQUIRES(lock_);
  CComPtr<CComKeloStream> WrapStream(CComPtr<IStream> element, std::string key, ULONG flags) KELO_REQUIRES(lock_);
  void DropClassEntriesOf(std::u16string_view element_name) KELO_REQUIRES(lock_);
  // Writes the buffered property sets of this node and of its cached
  // children into their elements, so that a commit takes them along; only
  // the children in unwritten_ are visited. Answers the first failure; a set
  // that could not be written stays marked as written to, and its node in
  // the list, so that the next commit tries it again.
  HRESULT FlushPropertySets();
  // A cached set was opened to be written, or written to.
  void NoteWritten(const FMTID& fmtid) KELO_REQUIRES(lock_);
  // Lets go of the node, on the parent's word, before its element goes.
  void ReleaseNode();
  void EmptyCaches() KELO_REQUIRES(lock_);
  HRESULT CopyFrom(IDispatch* source);
  HRESULT OpenPropertyEnumerator(const FMTID& fmtid, IDispatch** out);
  CComPtr<IPropertySetStorage> PropertySets() KELO_REQUIRES(lock_);
  // The ids the property enumerator lists, in its order.
  HRESULT ListedPropertyIds(std::vector<PROPID>& ids) KELO_REQUIRES(lock_);
  // Whether any of the sets Value .. Sequence holds the id.
  bool HoldsProperty(ULONG id, ULONG flags) KELO_REQUIRES(lock_);

  // The key under which the parent caches this node, if it does: set and
  // read only by the parent, under the parent's lock. The parent's flush
  // visits an entry of its list only while its cache still holds the node
  // under this key: a node that left the cache writes its own sets. First,
  // so that it lies on the line after the count, which a look-up reads too.
  ChildKey cache_key_;
  // The property objects handed out; beside the lock, on the line that a
  // property look-up reads anyway.
  IdTable<CComKeloProperty> properties_ KELO_GUARDED_BY(lock_);
  kelo::RecursiveMutex lock_;
  kelo::com::ConnectionPoint events_{this, DIID__IKeloStorageEvents};
  std::shared_ptr<Link> link_;
  CComPtr<IStorage> node_ KELO_GUARDED_BY(lock_);
  std::shared_ptr<Link> parent_;
  // The cached children that may hold unwritten sets; a root's list until
  // Bind puts a child's under its parent's.
  std::shared_ptr<UnwrittenChildren> unwritten_;
  DWORD child_mode_ = kChildMode;
  // What the node holds cannot change while this object lives; only then
  // are absences remembered (a set or a class that is not there). Set by Bind.
  bool unchanging_ = false;
  CComPtr<IPropertySetStorage> property_sets_ KELO_GUARDED_BY(lock_);
  ChildTable<CComKeloStorage> children_ KELO_GUARDED_BY(lock_);
  std::unordered_map<std::string, CComPtr<CComKeloStream>> streams_ KELO_GUARDED_BY(lock_);
  std::map<FMTID, CComPtr<IPropertyStorage>> sets_ KELO_GUARDED_BY(lock_);
  // Cached sets that were opened to be written: only these need writing out
  // before a commit (writing out a set rewrites its whole stream).
  std::set<FMTID> written_sets_ KELO_GUARDED_BY(lock_);
  // Property sets found missing, each once; kept only while unchanging_, and
  // dropped with the other caches. A node has few sets, so a list is the
  // cheapest to fill and to look through.
  std::vector<FMTID> absent_sets_ KELO_GUARDED_BY(lock_);
  // The first element of each class, as the enumeration lists them; once
  // every element was seen (classes_complete_, only while unchanging_), a
  // class not in the map is not in the node.
  std::map<CLSID, std::u16string> classes_ KELO_GUARDED_BY(lock_);
  bool classes_complete_ KELO_GUARDED_BY(lock_) = false;
};

}  // namespace kelo::storage
