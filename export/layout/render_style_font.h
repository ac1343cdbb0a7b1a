// CRenderStyleFont: a font, fixed at construction. The face is a base font
// name chosen by the print process; the size is in layout units; flags 1 is
// bold, anything else regular.
//
// The key names the font in the targets' font caches: the decimal flags,
// the decimal size and the face, run together (flags 1, size 10, face
// Helvetica: "110Helvetica").
#pragma once

#include "export/layout/render_style.h"
#include "platform/atl/cstring.h"

namespace kelo::layout {

inline constexpr ULONG kFontBold = 1;

class CRenderStyleFont : public CRenderStyle {
 public:
  CRenderStyleFont() = default;
  // A null face is the empty one.
  CRenderStyleFont(LPCSTR face_name, LONG size, ULONG flags) : face_name_(face_name), size_(size), flags_(flags) {}

  const CString& GetFaceName() const { return face_name_; }
  LONG GetSize() const { return size_; }
  ULONG GetFlags() const { return flags_; }
  // Formatted on the first call and kept.
  const CString& GetKey() const;

 private:
  CString face_name_;
  const LONG size_ = 0;
  const ULONG flags_ = 0;
  mutable CString key_;
};

}  // namespace kelo::layout
