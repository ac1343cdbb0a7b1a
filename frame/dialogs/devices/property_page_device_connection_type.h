// CPropertyPageDeviceConnectionType: the connection types the model draft
// offers. A connection flagged for tracing only is listed only when
// "Surveillance"/"TraceConnection" is on in surveillance mode.
#pragma once

#include <vector>

#include "kits/dialog_kit/property_page_listbox.h"

namespace kelo::dialogs {

class CPropertyPageDeviceConnectionType : public CPropertyPageListbox {
 public:
  static constexpr int kLocalConnection = 1;
  static constexpr int kLocalDraft = 2;

  CPropertyPageDeviceConnectionType();

 protected:
  bool OnActivate() override;
  bool SavePage() override;
  bool CanGoNext() override { return SavePage(); }

 private:
  void Fill();

  std::vector<kelo::corelib::CKeloStorage> connections_;  // by the entries' item data
};

}  // namespace kelo::dialogs
