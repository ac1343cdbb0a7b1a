#include "export/layout/render_style_font.h"

#include <string>

namespace kelo::layout {

const CString& CRenderStyleFont::GetKey() const {
  if (key_.IsEmpty()) {
    key_ = CString(std::to_string(flags_) + std::to_string(size_) + face_name_.str());
  }
  return key_;
}

}  // namespace kelo::layout
