// CDumpNg: the trace of a dialogue, one line per input, output, result or
// text. The base has no sink and discards its lines; a subclass gives
// them a place by overriding Write.
#pragma once

#include "platform/atl/cstring.h"
#include "corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"

enum eDumpKind : DWORD {
  kDumpInput = 1,
  kDumpOutput = 2,
  kDumpResult = 4,
  kDumpText = 8,
};

class CDumpNg : public CManagedObject {
 public:
  static constexpr DWORD kFlagCharacters = 1;
  struct Mask {
    DWORD value;
  };
  struct Flags {
    DWORD value;
  };

  CDumpNg(DWORD mask, DWORD flags) : m_mask(mask), m_flags(flags) {}
  explicit CDumpNg(Mask mask) : m_mask(mask.value), m_flags(~0u) {}
  explicit CDumpNg(Flags flags) : m_mask(~0u), m_flags(flags.value) {}
  ~CDumpNg() override = default;

  virtual CString GetTimeText() const;
  virtual void Write(const BYTE* data, ULONG length, DWORD kind);
  virtual CString FormatLine(const BYTE* data, ULONG length, DWORD kind) const;

  void Trace(const BYTE* data, ULONG length, DWORD kind);
  void TraceVariant(const VARIANT& value, DWORD kind);
  void TraceText(const CString& text);

 private:
  DWORD m_mask;
  DWORD m_flags;
};
