/*
 * Wraps one stream interface and turns plain buffers, numbers and texts into the VARIANTs that it
 * reads and writes. Most calls check for a missing stream first and answer with a failure value.
 * Wrapper copies share the same stream object and so its current position, which reads without a
 * start, writes and seeks all depend on. CopyFrom leaves the VARIANT route and copies between the
 * native IStream interfaces, because sizes there have 64 bits.
 */
#include "platform/corelib/storage_client/kelo_stream.h"

#include <cstring>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/wrapper_support.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace kelo::corelib {

using kelo::corelib::AdoptAs;
using kelo::corelib::AnsiOf;
using kelo::corelib::QueryAs;

namespace {

// Without a start this gives an empty variant, and the readers then pass a null pointer instead of
// it, which stands for the current position.
CComVariant Position(std::optional<ULONG> start) {
  return start ? CComVariant(static_cast<unsigned int>(*start)) : CComVariant();
}

// The 64-bit size of a native stream, or nothing when it cannot be read.
std::optional<ULONGLONG> NativeSize(IStream* stream) {
  STATSTG stat{};
  // STATFLAG_NONAME keeps Stat from allocating a name that would have to be freed here. An
  // unreadable size gives nullopt, so that it stays distinct from a real size of 0.
  if (stream == nullptr || FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return std::nullopt;
  return stat.cbSize.QuadPart;
}

}  // namespace

CKeloStream::CKeloStream(kelo::storage::IKeloStream* stream) : stream_(stream) {}

CKeloStream::CKeloStream(IUnknown* object) : stream_(QueryAs<kelo::storage::IKeloStream>(object)) {}

CKeloStream& CKeloStream::operator=(kelo::storage::IKeloStream* stream) {
  stream_ = stream;
  return *this;
}

CKeloStream& CKeloStream::operator=(IUnknown* object) {
  stream_ = QueryAs<kelo::storage::IKeloStream>(object);
  return *this;
}

CString CKeloStream::GetName() const {
  if (!stream_) return CString();
  CComBSTR name;
  if (FAILED(stream_->GetName(&name))) return CString();
  return AnsiOf(name);
}

CKeloStorage CKeloStream::GetParent() const {
  if (!stream_) return CKeloStorage();
  CComPtr<IDispatch> parent;
  HRESULT hr = stream_->GetParent(&parent);
  return CKeloStorage(AdoptAs<kelo::storage::IKeloStorage>(hr, parent).Get());
}

void CKeloStream::NotifyClients(ULONG type) const {
  if (stream_) stream_->NotifyClients(type);
}

bool CKeloStream::SeekToBegin() const { return stream_ && SUCCEEDED(stream_->SeekToBegin()); }
bool CKeloStream::SeekToEnd() const { return stream_ && SUCCEEDED(stream_->SeekToEnd()); }

ULONG CKeloStream::GetSize() const {
  if (!stream_) return 0;
  CComVariant size;
  if (FAILED(stream_->GetSize(&size))) return 0;
  // The stream answers the low 32 bits as VT_I4; read them as unsigned so
  // that a stream of 2 GB or more does not look empty.
  if (size.vt == VT_I4) return static_cast<ULONG>(size.lVal);
  if (FAILED(size.ChangeType(VT_UI4))) return 0;
  return size.ulVal;
}

void CKeloStream::SetSize(ULONG bytes) const {
  if (stream_) stream_->SetSize(CComVariant(static_cast<unsigned int>(bytes)));
}

// Zero bytes count as a failure here, not as an empty write that succeeds.
bool CKeloStream::Write(const void* buffer, ULONG count) const {
  if (!stream_ || buffer == nullptr || count == 0) return false;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, count);
  if (array == nullptr) return false;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) {
    // No variant owns the array yet, so it has to be destroyed by hand on this path.
    SafeArrayDestroy(array);
    return false;
  }
  std::memcpy(data, buffer, count);
  // The lock must be gone before the array is handed on, since a locked array cannot be destroyed.
  SafeArrayUnaccessData(array);
  CComVariant bytes;
  bytes.vt = VT_ARRAY | VT_UI1;
  // From here on the variant owns the array and frees it on return, whether or not the write
  // succeeds.
  bytes.parray = array;
  return SUCCEEDED(stream_->Write(bytes, nullptr, nullptr));
}

bool CKeloStream::WriteLong(LONG value) const {
  return stream_ && SUCCEEDED(stream_->Write(CComVariant(static_cast<int>(value)), nullptr, nullptr));
}

bool CKeloStream::WriteString(LPCSTR text) const {
  if (!stream_) return false;
  // A null text is written as an empty one.
  CComVariant value(CComBSTR(text != nullptr ? text : ""));
  return SUCCEEDED(stream_->Write(value, nullptr, nullptr));
}

bool CKeloStream::Read(void* buffer, ULONG count, std::optional<ULONG> start, ULONG* read) const {
  // The count is cleared first, so that every early return reports 0 bytes.
  if (read != nullptr) *read = 0;
  if (!stream_ || buffer == nullptr || count == 0) return false;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, count);
  if (array == nullptr) return false;
  CComVariant bytes;
  bytes.vt = VT_ARRAY | VT_UI1;
  // The variant takes the array over before it is accessed, so the early return below needs no
  // destroy call.
  bytes.parray = array;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) return false;
  // The buffer's present content goes into the array first, because whole elements are copied back
  // afterwards. If 3 of 8 bytes are read and the stream leaves the rest of the array alone, bytes
  // 3 to 7 return unchanged. The caller's buffer must therefore be readable for all of count, not
  // just writable.
  std::memcpy(data, buffer, count);
  SafeArrayUnaccessData(array);

  CComVariant position = Position(start);
  CComVariant reported;
  HRESULT hr = stream_->Read(&bytes, start ? &position : nullptr, &reported);

  // The stream may have handed back another array; copy only what it holds.
  if (bytes.vt == (VT_ARRAY | VT_UI1) && bytes.parray != nullptr) {
    LONG lower = 0;
    // Starting at -1 makes the array count as empty when its bounds cannot be read.
    LONG upper = -1;
    SafeArrayGetLBound(bytes.parray, 1, &lower);
    SafeArrayGetUBound(bytes.parray, 1, &upper);
    ULONG elements = upper >= lower ? static_cast<ULONG>(upper - lower + 1) : 0;
    if (elements > 0 && SUCCEEDED(SafeArrayAccessData(bytes.parray, &data))) {
      if (read != nullptr && reported.vt == VT_UI4) *read = reported.ulVal;
      // The smaller of the two sizes is copied: an array of 20 elements for a count of 16 must not
      // write past the caller's buffer.
      std::memcpy(buffer, data, elements < count ? elements : count);
      SafeArrayUnaccessData(bytes.parray);
    }
  }
  // A short read still gives true, so a caller who needs all the bytes has to check the reported
  // count.
  return SUCCEEDED(hr);
}

bool CKeloStream::ReadULong(ULONG& value, std::optional<ULONG> start) const {
  if (!stream_) return false;
  // The unsigned literal makes this a VT_UI4, the type that is required again after the read.
  CComVariant number(0u);
  CComVariant position = Position(start);
  CComVariant reported;
  HRESULT hr = stream_->Read(&number, start ? &position : nullptr, &reported);
  // A number cut short by the end of the stream is no number.
  if (FAILED(hr) || number.vt != VT_UI4 || reported.vt != VT_UI4 || reported.ulVal != sizeof(ULONG)) return false;
  // The caller's value is assigned only on success and keeps its former content otherwise.
  value = number.ulVal;
  return true;
}

bool CKeloStream::ReadString(CString& text, std::optional<ULONG> start) const {
  if (!stream_) return false;
  // The braces matter: with parentheses this line would declare a function with a parameter named
  // kReadStringLength. The text is allocated at full length to serve as the read buffer.
  CComVariant buffer{CComBSTR(kReadStringLength)};
  CComVariant position = Position(start);
  HRESULT hr = stream_->Read(&buffer, start ? &position : nullptr, nullptr);
  if (FAILED(hr)) return false;
  // A successful read that brings no text counts as an empty text, while a failed read leaves the
  // caller's text as it was.
  if (buffer.vt != VT_BSTR || buffer.bstrVal == nullptr) {
    text.Empty();
    return true;
  }
  // A full buffer has no zero of its own: stop at its length, never past it.
  UINT length = SysStringLen(buffer.bstrVal);
  UINT used = 0;
  while (used < length && used < static_cast<UINT>(kReadStringLength) && buffer.bstrVal[used] != 0) ++used;
  text = CString(buffer.bstrVal, static_cast<int>(used));
  return true;
}

CKeloStream CKeloStream::Clone() const {
  if (!stream_) return CKeloStream();
  CComPtr<IDispatch> clone;
  HRESULT hr = stream_->Clone(&clone);
  // The temporary pointer lives until the end of the statement, by which time the new wrapper
  // holds a reference of its own.
  return CKeloStream(AdoptAs<kelo::storage::IKeloStream>(hr, clone).Get());
}

CComPtr<IStream> CKeloStream::GetNativeStream() const { return QueryAs<IStream>(stream_.Get()); }

// Both streams are moved, the source too, although it is const. A failure after the copy has begun
// can leave this stream partly overwritten.
bool CKeloStream::CopyFrom(const CKeloStream& source) const {
  if (!stream_ || !source.IsValid()) return false;
  CComPtr<IStream> from = source.GetNativeStream();
  CComPtr<IStream> to = GetNativeStream();
  // The true size: the 32-bit answer of GetSize cannot tell an empty stream
  // from one of exactly 4 GB.
  std::optional<ULONGLONG> native = NativeSize(from);
  ULONGLONG size = native ? *native : source.GetSize();
  if (size == 0) {
    SetSize(0);
    return true;
  }
  // The native interfaces are required only from here on; emptying the stream above works without
  // them.
  if (!from || !to) return false;
  // CopyTo starts at the current position of each stream, so both have to be at the beginning.
  if (!SeekToBegin() || !source.SeekToBegin()) return false;
  ULARGE_INTEGER count{};
  count.QuadPart = size;
  ULARGE_INTEGER copied{};
  // CopyTo may succeed with fewer bytes when the source ends early, so the copied count is checked
  // as well.
  if (FAILED(from->CopyTo(to, count, nullptr, &copied)) || copied.QuadPart != size) return false;
  // A longer former content must not survive behind the copy.
  ULARGE_INTEGER length{};
  length.QuadPart = size;
  // The native call takes the 64-bit length, whereas this class's own SetSize would cut 5 GB down
  // to its low 32 bits. If the former content had 100 bytes and the copy has 40, bytes 40 to 99
  // are dropped here.
  return SUCCEEDED(to->SetSize(length));
}

}  // namespace kelo::corelib
