// The creators of root storages and free streams: every component obtains
// its storages through CComStorageCreator.
#pragma once

#include <span>

#include "platform/base/mutex.h"
#include "platform/com/com_object.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/contracts/storage_interfaces.h"

namespace kelo::storage {

class CComStorageCreator final
    : public ComObject<kelo::com::DispatchImpl<CComStorageCreator, IStorageCreator>, ISupportErrorInfo> {
 public:
  static std::span<const kelo::com::DispatchMember<CComStorageCreator>> DispatchMembers();

  HRESULT CreateStorage(BSTR Path, ULONG Flags, IDispatch** Storage) override;
  HRESULT OpenStorage(BSTR Path, ULONG Flags, IDispatch** Storage) override;
  HRESULT AttachStorage(IDispatch* NativeStorage, ULONG Flags, IDispatch** Storage) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  kelo::RecursiveMutex lock_;
};

class CComStreamCreator final
    : public ComObject<kelo::com::DispatchImpl<CComStreamCreator, IStreamCreator>, ISupportErrorInfo> {
 public:
  static std::span<const kelo::com::DispatchMember<CComStreamCreator>> DispatchMembers();

  HRESULT CreateStream(IDispatch** Stream) override;
  HRESULT InterfaceSupportsErrorInfo(REFIID) override { return S_FALSE; }

 private:
  kelo::RecursiveMutex lock_;
};

}  // namespace kelo::storage
