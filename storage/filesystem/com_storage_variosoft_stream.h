// CComStorageVariosoftStream: the samples of one channel of a documentation
// file, read-only. Positions count 2 bytes per sample row, as the file
// stores them (the stream's size is twice the sample count, and the sensor's
// property 6 says 2); a read takes exactly 4 bytes and gives the sample of
// the row at the position, sign-extended to 32 bits, then moves on to the
// next row. Every stream keeps its own position: streams of one file, also
// on different threads, do not move each other.
#pragma once

#include <span>
#include <string>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/com/dispatch_table.h"
#include "platform/com/error_info.h"
#include "platform/stg/storage.h"
#include "storage/filesystem/file_vario.h"
#include "storage/filesystem/variosoft_ids.h"

namespace kelo::filesystem {

class CComStorageVariosoftStream
    : public ComObject<kelo::com::DispatchImpl<CComStorageVariosoftStream, IStorageVariosoftStream>, IStream,
                       ISupportErrorInfo, kelo::com::ConnectionPointContainerImpl> {
 public:
  CComStorageVariosoftStream() = default;
  CComStorageVariosoftStream(std::u16string name, kelo::corelib::CManagedObjectPtr<CFileVario> file, ULONG channel)
      : name_(std::move(name)), file_(std::move(file)), channel_(static_cast<LONG>(channel)) {}

  static std::span<const kelo::com::DispatchMember<CComStorageVariosoftStream>> DispatchMembers() {
    return {};
  }

  // Exactly 4 bytes; past the last row E_FAIL.
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override;
  HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  // From the start only, to a byte position of 32 bits.
  HRESULT Seek(LARGE_INTEGER dlibMove, DWORD dwOrigin, ULARGE_INTEGER* plibNewPosition) override;
  HRESULT SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG* pstatstg, DWORD grfStatFlag) override;
  // The same stream once more, at the same position.
  HRESULT Clone(IStream** ppstm) override;

  HRESULT InterfaceSupportsErrorInfo(REFIID riid) override;

 private:
  std::u16string name_;
  kelo::corelib::CManagedObjectPtr<CFileVario> file_;
  static constexpr ULONG kRowBytes = 2;

  LONG channel_ = -1;
  ULONG position_ = 0;
};

}  // namespace kelo::filesystem
