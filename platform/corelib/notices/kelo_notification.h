// IKeloNotification: the host's notification object, which receives the
// structured notices of engines, modules and dialogs.
#pragma once

#include "platform/com/unknown.h"
#include "platform/oleaut/dispatch.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::corelib {

struct IKeloNotification : IDispatch {
  KELO_IID(0x5B181736, 0xE32B, 0x40E5, 0x95, 0xCE, 0xE5, 0xD4, 0x39, 0x14, 0x34, 0x6B);
  using Base = IDispatch;

  // Where the notice comes from, up to three values it reports, its text.
  virtual HRESULT Notify(VARIANT Source, VARIANT Value1, VARIANT Value2, VARIANT Value3, VARIANT Text) = 0;
};

}  // namespace kelo::corelib
