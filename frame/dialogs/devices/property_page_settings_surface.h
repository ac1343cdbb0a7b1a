// CPropertyPageSettingsSurface: the look of the program (the colours of
// released and unreleased records, the release dialog's choices) in the
// property view, over the surface settings store loaded from the profile.
// It counts as modified while the view reports edits or the store differs
// from what was last loaded or saved.
#pragma once

#include <memory>

#include "frame/app/kelo_store_settings_surface.h"
#include "kits/dialog_kit/event_sink.h"
#include "frame/dialogs/property_page_settings_base.h"

namespace kelo::dialogs {

class CPropertyPageSettingsSurface : public CPropertyPageSettingsBase {
 public:
  static constexpr int kIdView = 200;

  explicit CPropertyPageSettingsSurface(kelo::app::IUserRights& rights);
  ~CPropertyPageSettingsSurface() override;

  // The store the view edits; invalid when it could not be made.
  kelo::corelib::CKeloStorage GetStoreStorage() const;

 protected:
  void BuildBody(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  void OnSessionChanged() override;
  void OnDestroyWindow() override;
  bool IsPageModified() override;
  bool SavePage() override;

 private:
  void TakeSnapshot();

  std::unique_ptr<kelo::app::CKeloStoreSettingsSurface> store_;
  kelo::corelib::CKeloStorage snapshot_;
  CComPtr<CEventSink> sink_;
};

}  // namespace kelo::dialogs
