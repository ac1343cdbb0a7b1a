// CBackupWizardHost: the backup wizard's host in the program: the
// application's answers to the jobs, the records folder of the file-system
// handler, and the documents of an opened backup through the window layer.
// The disc job is the burner's unless a maker is given: it lists the
// optical drives and the disc image files the profile names (section
// "Reed", value "DiscImages", ";" between the paths), so that a practice
// without a drive writes its discs as images. The restore job is made by
// the maker it is given, and without one no restore is offered.
//
// GUI thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "frame/dialogs/backup/backup_data_app.h"
#include "frame/dialogs/backup/wizard_backup.h"
#include "frame/dialogs/device_window_host.h"

namespace kelo::dialogs {

inline constexpr const char* kBackupSection = "Reed";
inline constexpr const char* kDiscImagesKey = "DiscImages";

using BackupJobMaker = std::function<std::unique_ptr<kelo::backup::CRazuExecute>(kelo::backup::IBackupData&)>;

class CBackupWizardHost : public IBackupWizardHost {
 public:
  // data and documents outlive the host; documents may be null (nothing
  // opens).
  CBackupWizardHost(CBackupDataApp& data, IDeviceWindowHost* documents);

  void SetDiscJobMaker(BackupJobMaker maker) { disc_maker_ = std::move(maker); }
  void SetRestoreJobMaker(BackupJobMaker maker) { restore_maker_ = std::move(maker); }

  kelo::backup::IBackupData& Data() override { return data_; }
  bool HoldsRight(bool ask) override { return data_.HoldsRight(ask); }
  std::string RecordsFolder() override;
  std::unique_ptr<kelo::backup::CRazuExecute> MakeDiscJob() override;
  std::unique_ptr<kelo::backup::CRazuExecute> MakeRestoreJob() override;
  bool OpenBackup(const std::string& folder) override;

 private:
  // The list document of the template on the folder; false when none opened.
  bool OpenList(int template_id, const std::string& folder);
  bool OpenAuditTrail(const std::string& file);

  CBackupDataApp& data_;
  IDeviceWindowHost* documents_;
  BackupJobMaker disc_maker_;
  BackupJobMaker restore_maker_;
};

}  // namespace kelo::dialogs
