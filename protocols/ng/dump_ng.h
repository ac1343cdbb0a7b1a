// CDumpNg: the trace of a dialogue, one line per input, output, result or
// text. The base has no sink and discards its lines; a subclass gives
// them a place by overriding Write.
#pragma once

#include "platform/atl/cstring.h"
#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::protocols {

enum eDumpKind : DWORD {
  kDumpInput = 1,
  kDumpOutput = 2,
  kDumpResult = 4,
  kDumpText = 8,
};

class CDumpNg : public kelo::corelib::CManagedObject {
 public:
  static constexpr DWORD kFlagCharacters = 1;
  struct Mask {
    DWORD value;
  };
  struct Flags {
    DWORD value;
  };

  CDumpNg(DWORD mask, DWORD flags) : mask_(mask), flags_(flags) {}
  explicit CDumpNg(Mask mask) : mask_(mask.value), flags_(~0u) {}
  explicit CDumpNg(Flags flags) : mask_(~0u), flags_(flags.value) {}
  ~CDumpNg() override = default;

  virtual CString GetTimeText() const;
  virtual void Write(const BYTE* data, ULONG length, DWORD kind);
  virtual CString FormatLine(const BYTE* data, ULONG length, DWORD kind) const;

  void Trace(const BYTE* data, ULONG length, DWORD kind);
  void TraceVariant(const VARIANT& value, DWORD kind);
  void TraceText(const CString& text);

 private:
  DWORD mask_;
  DWORD flags_;
};

}  // namespace kelo::protocols
