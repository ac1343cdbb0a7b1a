// CKeloStream: the value-type client of one stream object.
//
// Bytes travel through VARIANTs: byte arrays for raw bytes, VT_UI4/VT_I4
// for 4-byte numbers, VT_BSTR for texts (UTF-16 code units, no
// terminator). A start position is a byte offset; without one the stream's
// current position is used. Failures give false, 0 or an empty wrapper.
#pragma once

#include <optional>

#include "platform/atl/cstring.h"
#include "platform/com/com_ptr.h"
#include "platform/oleaut/oleaut_types.h"
#include "platform/stg/storage.h"
#include "platform/contracts/storage_interfaces.h"

namespace kelo::corelib {

class CKeloStorage;

class CKeloStream {
 public:
  // ReadString reads at most this many characters.
  static constexpr int kReadStringLength = 4096;

  CKeloStream() = default;
  CKeloStream(kelo::storage::IKeloStream* stream);
  CKeloStream(IUnknown* object);  // queried for IKeloStream
  CKeloStream(IDispatch* object) : CKeloStream(static_cast<IUnknown*>(object)) {}
  CKeloStream(const CKeloStream&) = default;
  CKeloStream(CKeloStream&&) noexcept = default;
  virtual ~CKeloStream() = default;

  CKeloStream& operator=(const CKeloStream&) = default;
  CKeloStream& operator=(CKeloStream&&) noexcept = default;
  CKeloStream& operator=(kelo::storage::IKeloStream* stream);
  CKeloStream& operator=(IUnknown* object);
  CKeloStream& operator=(IDispatch* object) { return *this = static_cast<IUnknown*>(object); }

  bool IsValid() const { return static_cast<bool>(stream_); }
  kelo::storage::IKeloStream* GetInterface() const { return stream_.Get(); }

  CString GetName() const;
  CKeloStorage GetParent() const;
  void NotifyClients(ULONG type) const;

  bool SeekToBegin() const;
  bool SeekToEnd() const;
  // The size in bytes (its low 32 bits); 0 on failure.
  ULONG GetSize() const;
  void SetSize(ULONG bytes) const;

  // Writes at the current position.
  bool Write(const void* buffer, ULONG count) const;
  bool WriteLong(LONG value) const;
  bool WriteString(LPCSTR text) const;

  // Reads up to count bytes; `read` receives how many came. Bytes beyond
  // those keep the buffer's former content.
  bool Read(void* buffer, ULONG count, std::optional<ULONG> start = std::nullopt, ULONG* read = nullptr) const;
  // Fails unless all 4 bytes could be read.
  bool ReadULong(ULONG& value, std::optional<ULONG> start = std::nullopt) const;
  // Up to the first zero character, at most kReadStringLength characters.
  bool ReadString(CString& text, std::optional<ULONG> start = std::nullopt) const;

  CKeloStream Clone() const;
  CComPtr<IStream> GetNativeStream() const;
  // Makes this stream a byte-for-byte copy of the source, of its length.
  bool CopyFrom(const CKeloStream& source) const;

 private:
  CComPtr<kelo::storage::IKeloStream> stream_;
};

}  // namespace kelo::corelib
