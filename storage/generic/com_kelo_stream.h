// CComKeloStream: one named stream of a storage node, or a free stream in
// memory. Data pass as VARIANTs: the bytes of a byte array, or the own data
// of a scalar or a text.
#pragma once

#include <memory>
#include <span>

#include "platform/base/mutex.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "storage/generic/com_kelo_storage.h"

namespace kelo::storage {

class CComKeloStream final
    : public ComObject<kelo::com::DispatchImpl<CComKeloStream, IKeloStream>, ISupportErrorInfo,
                       kelo::com::ConnectionPointContainerImpl> {
 public:
  CComKeloStream();
  ~CComKeloStream() override;

  static std::span<const kelo::com::DispatchMember<CComKeloStream>> DispatchMembers();

  // Done once, right after the object was made; parent may be null.
  void Bind(CComPtr<IStream> stream, std::shared_ptr<CComKeloStorage::Link> parent);

  HRESULT QueryInterface(REFIID riid, void** ppv) override;

  HRESULT SetMode(ULONG Mode) override;
  HRESULT Read(VARIANT* Buffer, VARIANT* StartPosition, VARIANT* BytesReaded) override;
  HRESULT Write(VARIANT Buffer, VARIANT* StartPosition, VARIANT* BytesWritten) override;
  HRESULT Append(VARIANT Data) override;
  HRESULT GetSize(VARIANT* Size) override;
  HRESULT SetSize(VARIANT Size) override;
  HRESULT SeekToBegin() override;
  HRESULT SeekToEnd() override;
  HRESULT Clone(IDispatch** Stream) override;
  HRESULT GetName(BSTR* Name) override;
  HRESULT GetPath(BSTR* Path) override;
  HRESULT GetParent(IDispatch** Parent) override;
  HRESULT NotifyClients(ULONG Type) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  HRESULT MoveTo(const VARIANT* position);
  HRESULT WriteCarrier(const VARIANT& buffer, VARIANT* bytes_written);

  // Serialises the uses of the stream, whose seek position they share; the
  // stream and parent link are set by Bind and never change after.
  kelo::RecursiveMutex lock_;
  kelo::com::ConnectionPoint events_{this, DIID__IKeloStreamEvents};
  CComPtr<IStream> stream_;
  std::shared_ptr<CComKeloStorage::Link> parent_;
};

}  // namespace kelo::storage
