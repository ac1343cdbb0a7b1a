// CWizardBaseExt: a wizard of dynamic pages without a tree. It owns its
// pages and keeps its placement under GetStateSection, like the dynamic
// sheet it is.
#pragma once

#include "kits/dialog_kit/property_sheet_dynamic.h"

namespace kelo::dialogs {

class CWizardBaseExt : public CPropertySheetDynamic {
 public:
  CWizardBaseExt();

  // Builds the page's wizard template and adds it (false, and the page
  // deleted, when that fails).
  bool AddPage(std::unique_ptr<CPropertyPageDynamic> page) { return CPropertySheetDynamic::AddPage(std::move(page), -1); }
  using CPropertySheetDynamic::AddPage;
};

}  // namespace kelo::dialogs
