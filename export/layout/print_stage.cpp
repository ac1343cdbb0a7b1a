#include "export/layout/print_stage.h"

namespace kelo::layout {

bool CPrintStage::Attach(CPrintProcess* process) {
  if (process == nullptr) return false;
  process_ = process;
  return true;
}

bool CPrintStage::IsOnPage(ULONG page) const {
  return page >= first_page_ && (last_page_ == 0 || page <= last_page_);
}

}  // namespace kelo::layout
