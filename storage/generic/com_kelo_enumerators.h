// The enumerators of a storage node: its child storages, its streams, and
// the property ids of one attribute property set.
#pragma once

#include <memory>
#include <span>

#include "platform/base/mutex.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "storage/generic/com_kelo_storage.h"

namespace kelo::storage {

// The storage and the stream enumerator differ only in which elements they
// answer.
class CComKeloElementEnumeratorBase {
 public:
  void Bind(CComPtr<IEnumSTATSTG> elements, CComPtr<IStorage> node, std::shared_ptr<CComKeloStorage::Link> parent);

 protected:
  HRESULT First(DWORD type, BSTR* name);
  HRESULT Next(DWORD type, BSTR* name);
  HRESULT Parent(IDispatch** parent);

 private:
  kelo::RecursiveMutex lock_;
  CComPtr<IEnumSTATSTG> elements_;
  CComPtr<IStorage> node_;  // keeps the node open while the enumerator lives
  std::shared_ptr<CComKeloStorage::Link> parent_;
};

class CComKeloStorageEnumerator final
    : public ComObject<kelo::com::DispatchImpl<CComKeloStorageEnumerator, IKeloStorageEnumerator>,
                       ISupportErrorInfo>,
      public CComKeloElementEnumeratorBase {
 public:
  static std::span<const kelo::com::DispatchMember<CComKeloStorageEnumerator>> DispatchMembers();
  HRESULT GetFirst(BSTR* Name) override { return First(STGTY_STORAGE, Name); }
  HRESULT GetNext(BSTR* Name) override { return Next(STGTY_STORAGE, Name); }
  HRESULT GetParent(IDispatch** Parent) override { return CComKeloElementEnumeratorBase::Parent(Parent); }
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }
};

class CComKeloStreamEnumerator final
    : public ComObject<kelo::com::DispatchImpl<CComKeloStreamEnumerator, IKeloStreamEnumerator>,
                       ISupportErrorInfo>,
      public CComKeloElementEnumeratorBase {
 public:
  static std::span<const kelo::com::DispatchMember<CComKeloStreamEnumerator>> DispatchMembers();
  HRESULT GetFirst(BSTR* Name) override { return First(STGTY_STREAM, Name); }
  HRESULT GetNext(BSTR* Name) override { return Next(STGTY_STREAM, Name); }
  HRESULT GetParent(IDispatch** Parent) override { return CComKeloElementEnumeratorBase::Parent(Parent); }
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }
};

class CComKeloPropertyEnumerator final
    : public ComObject<kelo::com::DispatchImpl<CComKeloPropertyEnumerator, IKeloPropertyEnumerator>,
                       ISupportErrorInfo, kelo::com::ConnectionPointContainerImpl> {
 public:
  static std::span<const kelo::com::DispatchMember<CComKeloPropertyEnumerator>> DispatchMembers();

  void Bind(CComPtr<IEnumSTATPROPSTG> ids, std::shared_ptr<CComKeloStorage::Link> parent);

  HRESULT GetFirst(ULONG* Id) override;
  HRESULT GetNext(ULONG* Id) override;
  HRESULT GetParent(IDispatch** Parent) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  kelo::RecursiveMutex lock_;
  CComPtr<IEnumSTATPROPSTG> ids_;
  std::shared_ptr<CComKeloStorage::Link> parent_;
};

}  // namespace kelo::storage
