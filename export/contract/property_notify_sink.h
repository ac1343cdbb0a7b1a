// The sink through which a control's container is asked before one of the
// control's properties changes and told after it changed (the OLE
// property-notification sink).
#pragma once

#include "platform/com/unknown.h"
#include "platform/oleaut/dispatch.h"

namespace kelo::exports {

struct IPropertyNotifySink : IUnknown {
  KELO_IID(0x9BFBBC02, 0xEFF1, 0x101A, 0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07);
  using Base = IUnknown;

  virtual HRESULT OnChanged(DISPID dispID) = 0;
  // S_FALSE refuses the change.
  virtual HRESULT OnRequestEdit(DISPID dispID) = 0;
};

inline constexpr const IID& IID_IPropertyNotifySink = IPropertyNotifySink::kIid;

}  // namespace kelo::exports
