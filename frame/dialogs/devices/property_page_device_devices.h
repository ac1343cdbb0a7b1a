// CPropertyPageDeviceDevices: the device wizard's models of the chosen
// maker. Going on asks the devices engine for a draft of the chosen model.
#pragma once

#include "kits/dialog_kit/property_page_listbox.h"

namespace kelo::dialogs {

class CPropertyPageDeviceDevices : public CPropertyPageListbox {
 public:
  static constexpr int kLocalLines = 1;
  static constexpr int kLocalMaker = 2;
  static constexpr int kLocalDraft = 3;

  CPropertyPageDeviceDevices();

 protected:
  bool OnActivate() override;
  void OnPageNotify() override;
  bool SavePage() override;
  bool CanGoNext() override { return SavePage(); }

 private:
  void Fill(const CString& maker);

  bool filled_ = false;
  CString filled_for_;  // the maker of the last fill
};

}  // namespace kelo::dialogs
