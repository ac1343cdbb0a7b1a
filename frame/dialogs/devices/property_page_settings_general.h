// CPropertyPageSettingsGeneral: the name of the work station
// ("General"/"StationName"), stored without surrounding blanks.
#pragma once

#include "frame/dialogs/property_page_settings_base.h"

namespace kelo::dialogs {

class CPropertyPageSettingsGeneral : public CPropertyPageSettingsBase {
 public:
  static constexpr int kIdName = 201;

  explicit CPropertyPageSettingsGeneral(kelo::app::IUserRights& rights);

 protected:
  void BuildBody(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool IsPageModified() override;
  bool SavePage() override;

 private:
  CString TypedName() const;

  CString loaded_;
};

}  // namespace kelo::dialogs
