// IUnknown and the helpers every interface declaration uses.
//
// An interface is an abstract class with its operations in their fixed order,
// a static `kIid`, and `using Base = <the interface it extends>`.
#pragma once

#include "platform/base/guid.h"
#include "platform/base/hresult.h"

#define KELO_IID(d1, d2, d3, b0, b1, b2, b3, b4, b5, b6, b7) \
  static constexpr IID kIid = {d1, d2, d3, {b0, b1, b2, b3, b4, b5, b6, b7}}

struct IUnknown {
  KELO_IID(0x00000000, 0x0000, 0x0000, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46);
  using Base = void;

  virtual HRESULT QueryInterface(REFIID riid, void** ppv) = 0;
  virtual ULONG AddRef() = 0;
  virtual ULONG Release() = 0;

  template <class Q>
  HRESULT QueryInterface(Q** pp) {
    return QueryInterface(Q::kIid, reinterpret_cast<void**>(pp));
  }

 protected:
  ~IUnknown() = default;
};

inline constexpr const IID& IID_IUnknown = IUnknown::kIid;

template <class I>
constexpr const IID& uuidof() {
  return I::kIid;
}
