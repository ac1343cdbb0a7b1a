// IPictureDisp: the OLE picture that a caller makes from its logo bitmap and
// hands to an export module (IExport::SetLogo). The modules only keep a
// reference and pass it on to whoever draws the logo; its properties are
// reached through IDispatch.
#pragma once

#include "platform/oleaut/dispatch.h"

namespace kelo::exports {

struct IPictureDisp : IDispatch {
  KELO_IID(0x7BF80981, 0xBF32, 0x101A, 0x8B, 0xBB, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB);
  using Base = IDispatch;
};

inline constexpr const IID& IID_IPictureDisp = IPictureDisp::kIid;

}  // namespace kelo::exports
