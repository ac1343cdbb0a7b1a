// CPropertyPageStock: the base of the property-view pages over a part of
// the user file (the company, a new user): the tree group and footer line
// of the user pages, and the footer text each save result leaves: the
// invalid-entries text when the view's values could not be taken or are
// invalid, an empty line once saved. GUI thread only.
#pragma once

#include "frame/dialogs/property_page_prop_view.h"

namespace kelo::dialogs {

class CPropertyPageStock : public CPropertyPagePropView {
 protected:
  explicit CPropertyPageStock(UINT options);
  CString GetResultMessage(int code) override;
  // The button column's labels come from the user administration's texts.
  bool OnInitDialog() override;
};

}  // namespace kelo::dialogs
