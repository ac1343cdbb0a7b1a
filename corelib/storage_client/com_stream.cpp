/*
 * Wraps a COM IStream pointer held in m_stream and replaces HRESULTs with plain results. Size,
 * read and write answer 0 both for a missing stream and for a failed call, so a caller cannot tell
 * an error from an empty result.
 */
#include "corelib/storage_client/com_stream.h"

#include "corelib/storage_client/wrapper_support.h"

using kelo::corelib::QueryAs;

bool CComStream::Attach(IStream* stream) {
  m_stream = stream;
  return IsAttached();
}

bool CComStream::Assign(IUnknown* object) {
  m_stream = QueryAs<IStream>(object);
  return IsAttached();
}

bool CComStream::Assign(const VARIANT& value) {
  // Dropped first, so a variant of another type leaves the wrapper empty instead of still holding
  // the previous stream.
  m_stream = nullptr;
  if (value.vt == VT_DISPATCH) return Assign(value.pdispVal);
  if (value.vt == VT_UNKNOWN) return Assign(value.punkVal);
  if (value.vt == (VT_BYREF | VT_DISPATCH) && value.ppdispVal != nullptr) return Assign(*value.ppdispVal);
  return false;
}

ULONG CComStream::GetSize() const {
  if (!m_stream) return 0;
  STATSTG stat{};
  // STATFLAG_NONAME leaves pwcsName unset, so there is no name to free with CoTaskMemFree.
  if (FAILED(m_stream->Stat(&stat, STATFLAG_NONAME))) return 0;
  return stat.cbSize.u.LowPart;
}

bool CComStream::SeekToBegin() const {
  if (!m_stream) return false;
  LARGE_INTEGER origin{};
  m_stream->Seek(origin, STREAM_SEEK_SET, nullptr);
  return true;
}

bool CComStream::SetSize(ULONG size) const {
  if (!m_stream) return false;
  ULARGE_INTEGER length{};
  length.QuadPart = size;
  return SUCCEEDED(m_stream->SetSize(length));
}

ULONG CComStream::Read(void* buffer, ULONG count) const {
  if (!m_stream || buffer == nullptr || count == 0) return 0;
  ULONG read = 0;
  if (FAILED(m_stream->Read(buffer, count, &read))) return 0;
  return read;
}

ULONG CComStream::Write(const void* buffer, ULONG count) const {
  if (!m_stream || buffer == nullptr || count == 0) return 0;
  ULONG written = 0;
  if (FAILED(m_stream->Write(buffer, count, &written))) return 0;
  return written;
}
