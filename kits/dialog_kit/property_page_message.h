// CPropertyPageMessage: a complex page whose content is one text (static
// 200, from a string id) filling the content area.
#pragma once

#include "kits/dialog_kit/property_page_complex.h"

namespace kelo::dialogs {

class CPropertyPageMessage : public CPropertyPageComplex {
 public:
  static constexpr int kIdText = 200;
  explicit CPropertyPageMessage(UINT text_id) : text_id_(text_id) {}

 protected:
  void BuildContent(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  bool CanGoNext() override { return true; }

 private:
  UINT text_id_;
};

}  // namespace kelo::dialogs
