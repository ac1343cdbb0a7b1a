// The stream persistence of a control's properties: IPersistStreamInit,
// through which a container saves what the control keeps between sessions
// into a stream and loads it again, and the stream form the view controls
// write: a version word, the extent (two 32-bit numbers, HIMETRIC), then
// each persistent property as a typed value (CComVariant's stream form),
// in the order the control names them. Little-endian.
#pragma once

#include <vector>

#include "platform/atl/ccomvariant.h"
#include "platform/base/guid.h"
#include "platform/com/unknown.h"
#include "platform/stg/storage.h"

namespace kelo::views {

struct IPersistStreamInit : IUnknown {
  KELO_IID(0x7FD52380, 0x4E07, 0x101B, 0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13);
  using Base = IUnknown;

  virtual HRESULT GetClassID(CLSID* clsid) = 0;
  // S_OK when something changed since the last save or load, else S_FALSE.
  virtual HRESULT IsDirty() = 0;
  virtual HRESULT Load(IStream* stream) = 0;
  virtual HRESULT Save(IStream* stream, BOOL clear_dirty) = 0;
  virtual HRESULT GetSizeMax(ULARGE_INTEGER* size) = 0;
  virtual HRESULT InitNew() = 0;
};

inline constexpr const IID& IID_IPersistStreamInit = IPersistStreamInit::kIid;

struct PersistentState {
  static constexpr ULONG kVersion = 1;
  LONG extent_cx = 0;
  LONG extent_cy = 0;
  std::vector<CComVariant> values;
};

HRESULT SavePersistentState(IStream* stream, const PersistentState& state);
// Reads a state of `count` values. Fails (E_FAIL) on a short stream, an
// unknown version or a value of another type than the one given in
// `types`; `state` is then left as it was.
HRESULT LoadPersistentState(IStream* stream, const std::vector<VARTYPE>& types, PersistentState& state);

}  // namespace kelo::views
