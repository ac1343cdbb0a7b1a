// CWizardBase: a wizard of pages that make their own windows (pages with
// resource templates). It does not own its pages.
#pragma once

#include "kits/dialog_kit/property_sheet.h"

namespace kelo::dialogs {

class CWizardBase : public CPropertySheet {
 public:
  CWizardBase();

  // Adds the page when it is not in the wizard yet.
  void AddPageOnce(CPropertyPage* page);
  void RemovePageIfPresent(CPropertyPage* page);

 protected:
  bool OnInitDialog() override;
};

}  // namespace kelo::dialogs
