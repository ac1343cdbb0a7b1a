// CComStream: a stream (IStream) that answers sizes and counts instead of
// status codes. A value of its user's stack, not itself counted.
#pragma once

#include "platform/com/com_ptr.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"
#include "platform/stg/storage.h"

namespace kelo::corelib {

class CComStream {
 public:
  CComStream() = default;
  CComStream(const CComStream&) = default;
  CComStream& operator=(const CComStream&) = default;
  virtual ~CComStream() = default;

  // All three answer whether a stream is held afterwards.
  bool Attach(IStream* stream);
  bool Assign(IUnknown* object);
  // A VT_DISPATCH, VT_UNKNOWN or VT_BYREF|VT_DISPATCH value's stream; any
  // other VARIANT leaves none.
  bool Assign(const VARIANT& value);
  CComStream& operator=(IUnknown* object) {
    Assign(object);
    return *this;
  }
  CComStream& operator=(IDispatch* object) {
    Assign(object);
    return *this;
  }
  CComStream& operator=(const VARIANT& value) {
    Assign(value);
    return *this;
  }

  bool IsAttached() const { return static_cast<bool>(stream_); }
  IStream* GetInterface() const { return stream_.Get(); }

  // The low 32 bits of the size; 0 without a stream or when Stat fails.
  ULONG GetSize() const;
  bool SeekToBegin() const;
  bool SetSize(ULONG size) const;
  // Counts of bytes moved; 0 without a stream, buffer or count.
  ULONG Read(void* buffer, ULONG count) const;
  ULONG Write(const void* buffer, ULONG count) const;

 private:
  CComPtr<IStream> stream_;
};

}  // namespace kelo::corelib
