// CPropertyPageSettingsClearing: whether records are released at all, and
// what a finished record does: write its PDF, print, close its window. The
// four switches live in the profile section "Clearing".
//
// The boxes hold each other in check: releasing always writes the PDF and
// never closes the window by itself, and a window that closes by itself
// excludes releasing. The rules run on every click, not when the page
// opens, so a profile that holds a forbidden mix shows it until the first
// click.
#pragma once

#include <map>

#include "frame/dialogs/property_page_settings_base.h"

namespace kelo::dialogs {

class CPropertyPageSettingsClearing : public CPropertyPageSettingsBase {
 public:
  static constexpr int kIdRelease = 1;
  static constexpr int kIdPdf = 3;
  static constexpr int kIdPrinter = 4;
  static constexpr int kIdCloseWindow = 6;

  explicit CPropertyPageSettingsClearing(kelo::app::IUserRights& rights);

 protected:
  void BuildBody(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool IsPageModified() override;
  bool SavePage() override;

 private:
  using Flags = std::map<int, bool>;
  Flags ReadBoxes() const;
  void SetBox(int id, bool checked);

  Flags stored_;
};

}  // namespace kelo::dialogs
