// IKeloPropertyRows: what a storage object may answer beside IKeloStorage
// for a reader that wants the flags, display and value of every property at
// once (a record's digest): one call, instead of a property object and four
// calls for each property. A storage that does not answer it is read
// property by property through IKeloStorage; both readings give the same.
#pragma once

#include "platform/com/unknown.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {

// Receives the rows; the value is the sink's to read during the call only.
// An answer that fails stops the reading with that answer. A lock of the
// storage may be held during the call: the sink must not use the storage.
class IKeloPropertyRowSink {
 public:
  virtual HRESULT OnRow(ULONG id, ULONG flags, ULONG display, const VARIANT& value) = 0;

 protected:
  ~IKeloPropertyRowSink() = default;
};

struct IKeloPropertyRows : IUnknown {
  KELO_IID(0x3B1393BB, 0x19A9, 0x4D51, 0x8D, 0x3A, 0x89, 0xE9, 0x5E, 0x2F, 0xDC, 0x5D);
  using Base = IUnknown;

  // Every property the storage's property enumerator lists, in its order,
  // each as its property object answers GetFlags, GetDisplay and GetValue:
  // 0 for a number and VT_EMPTY for the value where that call would fail.
  // Fails, before any row, when the enumerator could not be made.
  virtual HRESULT ReadPropertyRows(IKeloPropertyRowSink* sink) = 0;
};

}  // namespace kelo::corelib
