// CPropertyPageDeviceManufacturers: the device wizard's first choice, the
// maker. On its first showing it asks every device module for its models,
// keeps one model line per model in the sheet and lists each maker once.
#pragma once

#include "kits/dialog_kit/property_page_listbox.h"

namespace kelo::dialogs {

class CPropertyPageDeviceManufacturers : public CPropertyPageListbox {
 public:
  static constexpr int kLocalLines = 1;
  static constexpr int kLocalMaker = 2;

  CPropertyPageDeviceManufacturers();

 protected:
  bool OnActivate() override;
  void OnPageNotify() override;
  bool SavePage() override;
  bool CanGoNext() override { return SavePage(); }

 private:
  void Fill();
};

}  // namespace kelo::dialogs
