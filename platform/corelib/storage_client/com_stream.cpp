#include "platform/corelib/storage_client/com_stream.h"

#include "platform/corelib/storage_client/wrapper_support.h"

namespace kelo::corelib {

using kelo::corelib::QueryAs;

bool CComStream::Attach(IStream* stream) {
  stream_ = stream;
  return IsAttached();
}

bool CComStream::Assign(IUnknown* object) {
  stream_ = QueryAs<IStream>(object);
  return IsAttached();
}

bool CComStream::Assign(const VARIANT& value) {
  stream_ = nullptr;
  if (value.vt == VT_DISPATCH) return Assign(value.pdispVal);
  if (value.vt == VT_UNKNOWN) return Assign(value.punkVal);
  if (value.vt == (VT_BYREF | VT_DISPATCH) && value.ppdispVal != nullptr) return Assign(*value.ppdispVal);
  return false;
}

ULONG CComStream::GetSize() const {
  if (!stream_) return 0;
  STATSTG stat{};
  if (FAILED(stream_->Stat(&stat, STATFLAG_NONAME))) return 0;
  return stat.cbSize.u.LowPart;
}

bool CComStream::SeekToBegin() const {
  if (!stream_) return false;
  LARGE_INTEGER origin{};
  stream_->Seek(origin, STREAM_SEEK_SET, nullptr);
  return true;
}

bool CComStream::SetSize(ULONG size) const {
  if (!stream_) return false;
  ULARGE_INTEGER length{};
  length.QuadPart = size;
  return SUCCEEDED(stream_->SetSize(length));
}

ULONG CComStream::Read(void* buffer, ULONG count) const {
  if (!stream_ || buffer == nullptr || count == 0) return 0;
  ULONG read = 0;
  if (FAILED(stream_->Read(buffer, count, &read))) return 0;
  return read;
}

ULONG CComStream::Write(const void* buffer, ULONG count) const {
  if (!stream_ || buffer == nullptr || count == 0) return 0;
  ULONG written = 0;
  if (FAILED(stream_->Write(buffer, count, &written))) return 0;
  return written;
}

}  // namespace kelo::corelib
