// CPdfSpout: the byte sink that every object of the PDF writer writes into.
//
// While a stream writes its data a filter may be installed (SetFilter): bytes
// written without kWriteRaw then pass through the filter, which hands what it
// produces back with kWriteRaw, so that it reaches the sink itself.
//
// Line ends are single line feeds. kWriteLineEnd appends one unless the last
// thing written was a line end appended on request; writing any byte clears
// that memory. So an empty write with kWriteLineEnd ends a line without ever
// producing two line feeds in a row.
//
// Positions count bytes from the start of the file. A sink belongs to the one
// thread that writes the document.
#pragma once

#include <cstddef>

#include "platform/corelib/system/managed_object.h"
#include "platform/base/wintypes.h"

namespace kelo::pdf {

class CPdfObjectFilter;

inline constexpr ULONG kWriteLineEnd = 1;
inline constexpr ULONG kWriteRaw = 2;

class CPdfSpout {
 public:
  CPdfSpout();
  CPdfSpout(const CPdfSpout&) = delete;
  CPdfSpout& operator=(const CPdfSpout&) = delete;
  virtual ~CPdfSpout();

  // True when every byte asked for (and the line end, when one is due)
  // reached the sink or the filter; false for a null text or bytes.
  bool WriteString(const char* text, ULONG flags = 0);
  bool Write(const void* bytes, size_t length, ULONG flags = 0);

  // Bytes read back from the sink at the current position.
  virtual size_t Read(void* buffer, size_t length) = 0;
  virtual ULONGLONG GetPosition() = 0;
  // True when the sink now stands at the absolute position.
  virtual bool Seek(ULONGLONG position) = 0;
  // Puts everything written so far into the file; false when any of it
  // could not be written.
  virtual bool Flush() { return true; }

  // Installs a filter (or none) and hands back the one installed before.
  kelo::corelib::CManagedObjectPtr<CPdfObjectFilter> SetFilter(CPdfObjectFilter* filter);

 protected:
  // The bytes straight into the sink; false when refused.
  virtual bool Put(const void* bytes, size_t length) = 0;

 private:
  bool Route(const void* bytes, size_t length, ULONG flags);

  kelo::corelib::CManagedObjectPtr<CPdfObjectFilter> filter_;
  bool line_ended_ = false;
};

}  // namespace kelo::pdf
