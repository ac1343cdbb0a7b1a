/*
 * Reads, writes, measures and resizes one compound-file stream for automation callers, with the
 * bytes carried in VARIANTs. FindCarrier turns a caller's VARIANT into a pointer and a byte count,
 * MoveTo sets the position, and Read and WriteCarrier then pass those bytes to the wrapped stream.
 * Bind must supply that stream first; until then the stream operations fail with E_FAIL. The seek
 * position belongs to the wrapped stream, so lock_ is held from the seek to the transfer. That
 * lock is recursive because some methods call others that take it again.
 */
#include "storage/generic/com_kelo_stream.h"

#include <cstring>
#include <optional>

#include "platform/com/guard.h"
#include "platform/com/task_memory.h"
#include "platform/oleaut/bstr.h"
#include "platform/oleaut/safearray.h"
#include "platform/oleaut/variant.h"

namespace kelo::storage {

using kelo::com::Guard;

namespace {

// Where the bytes of a buffer VARIANT lie and how many there are.
struct Carrier {
  // Borrowed from the VARIANT, its array or its string, so the VARIANT must outlive the carrier.
  void* data = nullptr;
  ULONG size = 0;
  SAFEARRAY* locked = nullptr;  // unlocked when the carrier goes

  // Not copyable, since two carriers holding one array would unlock it twice.
  Carrier() = default;
  Carrier(const Carrier&) = delete;
  Carrier& operator=(const Carrier&) = delete;
  ~Carrier() {
    if (locked) SafeArrayUnlock(locked);
  }
};

// Answers 0 for a type whose bytes do not lie in the VARIANT as a plain number; FindCarrier then
// refuses the buffer. By-reference types and arrays end up there too.
ULONG ScalarSize(VARTYPE vt) {
  switch (vt) {
    case VT_I1:
    case VT_UI1:
      return 1;
    case VT_I2:
    case VT_BOOL:
    case VT_UI2:
      return 2;
    case VT_I4:
    case VT_R4:
    case VT_ERROR:
    case VT_UI4:
    case VT_INT:
    case VT_UINT:
      return 4;
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_I8:
    case VT_UI8:
      return 8;
    default:
      return 0;
  }
}

// False when the buffer carries no bytes.
bool FindCarrier(VARIANT& buffer, Carrier& carrier) {
  if (buffer.vt == (VT_ARRAY | VT_UI1)) {
    SAFEARRAY* array = buffer.parray;
    if (!array || !array->pvData || array->cDims == 0) return false;
    // The element count of the first bound in the descriptor.
    ULONG count = array->rgsabound[0].cElements;
    // An empty array is refused before it is locked, and locked is set only once the lock
    // succeeded, so the destructor undoes exactly the locks taken.
    if (count == 0 || FAILED(SafeArrayLock(array))) return false;
    carrier.locked = array;
    carrier.data = array->pvData;
    carrier.size = count;
    return true;
  }
  if (buffer.vt == VT_BSTR) {
    if (!buffer.bstrVal) return false;
    carrier.data = buffer.bstrVal;
    // The length counts UTF-16 units without the terminator: "abc" gives 3 * 2 = 6 bytes. An empty
    // string gives 0 and is refused.
    carrier.size = SysStringLen(buffer.bstrVal) * 2;
    return carrier.size > 0;
  }
  carrier.size = ScalarSize(buffer.vt);
  // The scalar members of the union share one address, so bVal's serves for each size. The data
  // therefore lies inside the VARIANT passed in, not in a copy.
  carrier.data = &buffer.bVal;
  return carrier.size > 0;
}

// Serves for positions and sizes. An unsigned 64-bit value above the signed maximum comes out
// negative, which both MoveTo and SetSize refuse.
std::optional<LONGLONG> PositionOf(const VARIANT& v) {
  switch (v.vt) {
    case VT_I2:
      return v.iVal;
    case VT_I4:
      return v.lVal;
    case VT_UI2:
      return v.uiVal;
    case VT_UI4:
      return v.ulVal;
    case VT_I8:
      return v.hVal.QuadPart;
    case VT_UI8:
      return static_cast<LONGLONG>(v.uhVal.QuadPart);
    default:
      return std::nullopt;
  }
}

// The caller's VARIANT must be initialised, because its old content is freed before the count goes
// in. Null means the count is not wanted.
void PutCount(VARIANT* out, ULONG count) {
  if (!out) return;
  VariantClear(out);
  out->vt = VT_UI4;
  out->ulVal = count;
}

}  // namespace

CComKeloStream::CComKeloStream() { AddConnectionPoint(&events_); }

CComKeloStream::~CComKeloStream() { events_.DisconnectAll(); }

// Takes no lock, so it belongs before the object is handed out. The parent may be null, as for a
// clone.
void CComKeloStream::Bind(CComPtr<IStream> stream, std::shared_ptr<CComKeloStorage::Link> parent) {
  stream_ = std::move(stream);
  parent_ = std::move(parent);
}

HRESULT CComKeloStream::QueryInterface(REFIID riid, void** ppv) {
  if (!ppv) return E_POINTER;
  if (riid == IID_IStream || riid == IID_ISequentialStream) {
    *ppv = nullptr;
    // The caller gets the wrapped stream's own interface: calls through it do not take lock_, yet
    // they move the position that Read and Write start from.
    if (!stream_) return E_NOINTERFACE;
    return stream_->QueryInterface(riid, ppv);
  }
  return ComObject::QueryInterface(riid, ppv);
}

HRESULT CComKeloStream::InterfaceSupportsErrorInfo(REFIID) { return S_FALSE; }

HRESULT CComKeloStream::SetMode(ULONG) { return E_NOTIMPL; }

// Expects the caller to hold lock_. A null position means carrying on from the current one.
HRESULT CComKeloStream::MoveTo(const VARIANT* position) {
  if (!stream_) return E_FAIL;
  if (!position) return S_OK;
  std::optional<LONGLONG> wanted = PositionOf(*position);
  if (!wanted || *wanted < 0) return E_FAIL;
  LARGE_INTEGER zero{};
  ULARGE_INTEGER current{};
  // Already there, so no seek is made. If the position cannot be told, the absolute seek below is
  // tried all the same.
  if (SUCCEEDED(stream_->Seek(zero, STREAM_SEEK_CUR, &current)) &&
      current.QuadPart == static_cast<ULONGLONG>(*wanted))
    return S_OK;
  LARGE_INTEGER to{};
  to.QuadPart = *wanted;
  return stream_->Seek(to, STREAM_SEEK_SET, nullptr);
}

HRESULT CComKeloStream::Read(VARIANT* Buffer, VARIANT* StartPosition, VARIANT* BytesReaded) {
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!stream_ || !Buffer) return E_FAIL;
    Carrier carrier;
    if (!FindCarrier(*Buffer, carrier)) return E_FAIL;
    if (FAILED(MoveTo(StartPosition))) return E_FAIL;
    ULONG read = 0;
    HRESULT hr = stream_->Read(carrier.data, carrier.size, &read);
    // The count is stored before the result is judged, so the caller learns it on failure too.
    PutCount(BytesReaded, read);
    // The end of the stream is reported as a failure. With 40 bytes left, a 100-byte array
    // succeeds with a count of 40, while the next read fails with a count of 0.
    if (SUCCEEDED(hr) && read == 0) return E_FAIL;
    // A scalar needs all of its bytes: a part of a number is no number.
    if (SUCCEEDED(hr) && Buffer->vt != (VT_ARRAY | VT_UI1) && Buffer->vt != VT_BSTR && read < carrier.size)
      return E_FAIL;
    return hr;
  });
}

// The caller holds lock_ and has made sure that stream_ is set: Write checks it, Append relies on
// SeekToEnd failing.
HRESULT CComKeloStream::WriteCarrier(const VARIANT& buffer, VARIANT* bytes_written) {
  VARIANT source = buffer;  // a shallow view: nothing is freed through it
  // Declared after source, so it goes first: for a scalar its data points into source.
  Carrier carrier;
  if (!FindCarrier(source, carrier)) return E_FAIL;
  ULONG written = 0;
  HRESULT hr = stream_->Write(carrier.data, carrier.size, &written);
  PutCount(bytes_written, written);
  return hr;
}

HRESULT CComKeloStream::Write(VARIANT Buffer, VARIANT* StartPosition, VARIANT* BytesWritten) {
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!stream_) return E_FAIL;
    {
      // A trial run, so that an unusable buffer fails before the position moves. Its scope ends
      // the array lock here; WriteCarrier takes its own.
      VARIANT probe = Buffer;
      Carrier carrier;
      if (!FindCarrier(probe, carrier)) return E_FAIL;
    }
    if (FAILED(MoveTo(StartPosition))) return E_FAIL;
    return WriteCarrier(Buffer, BytesWritten);
  });
}

HRESULT CComKeloStream::Append(VARIANT Data) {
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    // lock_ stays held until the write, so no other call on this object can move the position in
    // between. Unusable Data is found only afterwards, with the position left at the end.
    HRESULT hr = SeekToEnd();
    if (FAILED(hr)) return hr;
    return WriteCarrier(Data, nullptr);
  });
}

HRESULT CComKeloStream::GetSize(VARIANT* Size) {
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!stream_ || !Size) return stream_ ? E_INVALIDARG : E_FAIL;
    STATSTG st{};
    if (FAILED(stream_->Stat(&st, STATFLAG_NONAME))) return E_FAIL;
    CoTaskMemFree(st.pwcsName);
    VariantClear(Size);
    Size->vt = VT_I4;
    Size->lVal = static_cast<LONG>(static_cast<ULONG>(st.cbSize.QuadPart & 0xFFFFFFFFu));
    return S_OK;
  });
}

HRESULT CComKeloStream::SetSize(VARIANT Size) {
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!stream_) return E_FAIL;
    // Any other type leaves the stream as it is.
    std::optional<LONGLONG> size = PositionOf(Size);
    if (!size || *size < 0) return E_FAIL;
    ULARGE_INTEGER to{};
    to.QuadPart = static_cast<ULONGLONG>(*size);
    return stream_->SetSize(to);
  });
}

HRESULT CComKeloStream::SeekToBegin() {
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!stream_) return E_FAIL;
    LARGE_INTEGER zero{};
    return stream_->Seek(zero, STREAM_SEEK_SET, nullptr);
  });
}

HRESULT CComKeloStream::SeekToEnd() {
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!stream_) return E_FAIL;
    LARGE_INTEGER zero{};
    return stream_->Seek(zero, STREAM_SEEK_END, nullptr);
  });
}

HRESULT CComKeloStream::Clone(IDispatch** Stream) {
  if (!Stream) return E_INVALIDARG;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!stream_) return E_FAIL;
    CComPtr<IStream> clone;
    if (FAILED(stream_->Clone(&clone)) || !clone) return E_FAIL;
    CComPtr<CComKeloStream> object = MakeComObject<CComKeloStream>();
    if (!object) return E_FAIL;
    // The clone shares the bytes but has its own position, starting at this one's. Without a
    // parent link its GetParent fails and its GetPath answers the bare name.
    object->Bind(std::move(clone), nullptr);
    *Stream = static_cast<IDispatch*>(object.Detach());
    return S_OK;
  });
}

HRESULT CComKeloStream::GetName(BSTR* Name) {
  if (!Name) return E_INVALIDARG;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!stream_) return E_FAIL;
    STATSTG st{};
    if (FAILED(stream_->Stat(&st, STATFLAG_DEFAULT))) return E_FAIL;
    std::u16string name = st.pwcsName ? std::u16string(st.pwcsName) : std::u16string();
    // Stat allocated the name for the caller to free; it is copied first, and freed before the
    // empty-name return.
    CoTaskMemFree(st.pwcsName);
    if (name.empty()) return E_FAIL;
    return MakeBstr(name, Name);
  });
}

HRESULT CComKeloStream::GetPath(BSTR* Path) {
  if (!Path) return E_INVALIDARG;
  return Guard([&]() -> HRESULT {
    kelo::RecursiveMutexLock lock(lock_);
    if (!stream_) return E_FAIL;
    BSTR name = nullptr;
    std::u16string last;
    if (SUCCEEDED(GetName(&name))) last = std::u16string(BstrView(name));
    SysFreeString(name);
    CComPtr<CComKeloStorage> parent = parent_ ? parent_->Get() : nullptr;
    std::u16string path = parent ? parent->PathText() : std::u16string();
    // Parent path "A\B" and name "C" give "A\B\C"; with no parent, or an empty parent path, the
    // answer is just "C".
    return MakeBstr(path.empty() ? last : path + u'\\' + last, Path);
  });
}

HRESULT CComKeloStream::GetParent(IDispatch** Parent) {
  if (!Parent) return E_INVALIDARG;
  *Parent = nullptr;
  // The link does not keep the storage alive, so Get may answer null. The reference it yields
  // passes to the caller through Detach.
  CComPtr<CComKeloStorage> parent = parent_ ? parent_->Get() : nullptr;
  if (!parent) return E_FAIL;
  *Parent = static_cast<IKeloStorage*>(parent.Detach());
  return S_OK;
}

HRESULT CComKeloStream::NotifyClients(ULONG Type) {
  Guard([&] {
    // Dispatch arguments are stored last first, so a sink sees the stream first and Type second.
    // The stream pointer is borrowed for the call and must not be cleared.
    VARIANT args[2];
    args[0].vt = VT_I4;
    args[0].lVal = static_cast<LONG>(Type);
    args[1].vt = VT_DISPATCH;
    args[1].pdispVal = static_cast<IDispatch*>(this);
    DISPPARAMS params{args, nullptr, 2, 0};
    events_.FireInvoke(DISPID_STREAM_EVENTS_ON_CHANGED, &params);
  });
  // Failures while firing are dropped: the caller gets S_OK whatever the sinks answer.
  return S_OK;
}

}  // namespace kelo::storage
