#include "kits/dialog_kit/header_footer.h"

namespace kelo::dialogs {

CString CHeaderFooter::GetText(int index) const {
  auto found = texts_.find(index);
  return found == texts_.end() ? CString() : found->second;
}

CString CHeaderFooter::GetText(int base, PageMode mode) const {
  if (mode != PageMode::kAny) {
    CString text = GetText(base + (mode == PageMode::kSheet ? 1 : 2));
    if (!text.IsEmpty()) return text;
  }
  return GetText(base);
}

}  // namespace kelo::dialogs
