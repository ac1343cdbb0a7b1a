// CPropertyPageListbox: a complex page whose content is one list box
// (control 10000) filling the content area.
#pragma once

#include "kits/dialog_kit/property_page_complex.h"

class wxListBox;

namespace kelo::dialogs {

class CPropertyPageListbox : public CPropertyPageComplex {
 public:
  static constexpr int kIdList = 10000;

  wxListBox* GetList() const;
  // Selects the only entry when the list holds exactly one.
  void SelectSingle();

 protected:
  void BuildContent(CControlDefinitions& list, int width, int height) override;
};

}  // namespace kelo::dialogs
