// CPropertyPageSettingsBase: a page of the settings sheet. Its controls
// are enabled only while the logged-in user holds the right to change the
// options (right 4 on the options object); the page lists that right as
// the one it needs.
#pragma once

#include "kits/dialog_kit/property_page_complex.h"

namespace kelo::dialogs {

class CPropertyPageSettingsBase : public CPropertyPageComplex {
 public:
  static constexpr ULONG kRightChangeOptions = 4;  // CKeloStoreObjectSettings::MODIFY

  // Whether the logged-in user may change the options (never asks).
  static bool MayChangeOptions();

 protected:
  void OnSessionChanged() override;
  bool OnInitDialog() override;
};

}  // namespace kelo::dialogs
