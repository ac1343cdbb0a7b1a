// CPropertyPageSettingsNetwork: the shared folder the records are copied
// into ("Network"/"Folder") and whether they are ("Network"/"Copy").
// Switching the copy on starts the synchronisation worker, switching it
// off stops it. The folder is stored as typed (trimmed), with its "/":
// on this system a path has no other network form to convert to.
#pragma once

#include <functional>

#include "frame/dialogs/property_page_settings_base.h"

namespace kelo::app {
class CThreadSync;
}

namespace kelo::dialogs {

class CPropertyPageSettingsNetwork : public CPropertyPageSettingsBase {
 public:
  static constexpr int kIdCopy = 200;
  static constexpr int kIdFolder = 201;
  static constexpr int kIdBrowse = 202;

  // `sync_worker` gives the copy's worker, made on first use; empty: the
  // worker is left as it is.
  CPropertyPageSettingsNetwork(kelo::app::IUserRights& rights, std::function<kelo::app::CThreadSync*()> sync_worker);

 protected:
  void BuildBody(CControlDefinitions& list, int width, int height) override;
  bool OnInitDialog() override;
  void OnControlCommand(int id, ControlNotification notification) override;
  bool IsPageModified() override;
  bool SavePage() override;

 private:
  CString TypedFolder() const;
  bool IsCopyChecked() const;
  void Browse();

  const std::function<kelo::app::CThreadSync*()> sync_worker_;
  CString loaded_folder_;
  bool loaded_copy_ = false;
};

}  // namespace kelo::dialogs
