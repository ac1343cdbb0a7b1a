// CWizardRazu: the backup wizard. A user makes a backup of the records of
// a date range (to a folder or a disc), opens a backup to look at its
// records, printouts and audit trail, or restores one. The pages collect
// the choices and make the matching job the current one; the execution
// page triggers it and follows it until it ends.
//
// What the wizard needs of the program is its host (IBackupWizardHost):
// the application's answers to the jobs, the backup right, the jobs it
// cannot make itself (disc, restore) and the documents of an opened
// backup.
//
// GUI thread only.
#pragma once

#include <memory>
#include <string>

#include "frame/backup/jobs/backup_data.h"
#include "frame/backup/jobs/backup_job.h"
#include "kits/dialog_kit/wizard_base.h"
#include "frame/dialogs/backup/property_pages_backup.h"

class wxWindow;

namespace kelo::dialogs {

class IBackupWizardHost {
 public:
  virtual ~IBackupWizardHost() = default;
  // Outlives every job of the wizard.
  virtual kelo::backup::IBackupData& Data() = 0;
  // Whether the user may remove backed-up records and restore; with ask
  // the log-in is offered first.
  virtual bool HoldsRight(bool ask) = 0;
  // The folder of the device folders with their records, as the file
  // system names it (as every path the jobs take).
  virtual std::string RecordsFolder() = 0;
  // A job that writes discs, none without a recorder.
  virtual std::unique_ptr<kelo::backup::CRazuExecute> MakeDiscJob() = 0;
  // A job that restores the backup in its source folder, none when the
  // program has none.
  virtual std::unique_ptr<kelo::backup::CRazuExecute> MakeRestoreJob() = 0;
  // Opens the backup's records, its printouts and, when it carries one,
  // its audit trail as documents; false when none opened.
  virtual bool OpenBackup(const std::string& folder) = 0;
};

class CWizardRazu : public CWizardBase {
 public:
  explicit CWizardRazu(IBackupWizardHost& host);
  ~CWizardRazu() override;

  IBackupWizardHost& GetHost() { return host_; }
  int GetMode() const { return mode_; }
  void SetMode(int mode) { mode_ = mode; }
  kelo::backup::CRazuExecute* GetDiscJob() const { return disc_job_.get(); }
  kelo::backup::CRazuExecute* GetCurrentJob() const { return current_; }
  // Stops the previous job (not the disc job), takes the new one and
  // starts it when it does not run yet. Null: no current job.
  void SetCurrentJob(std::unique_ptr<kelo::backup::CRazuExecute> job);
  // The disc job as the current one; false without one.
  bool UseDiscJob();

  CPropertyPageRazuWelcome& Welcome() { return welcome_; }
  CPropertyPageRazuSelection& Selection() { return selection_; }
  CPropertyPageRazuFolder& Folder() { return folder_; }
  CPropertyPageRazuRom& Rom() { return rom_; }
  CPropertyPageRazuZip& Zip() { return zip_; }
  CPropertyPageRazuExecute& Execute() { return execute_; }
  CPropertyPageRazuOpen& Open() { return open_; }

 private:
  void StopCurrent();

  IBackupWizardHost& host_;
  int mode_ = backup::kModeBackup;
  CPropertyPageRazuWelcome welcome_;
  CPropertyPageRazuSelection selection_;
  CPropertyPageRazuFolder folder_;
  CPropertyPageRazuRom rom_;
  CPropertyPageRazuZip zip_;
  CPropertyPageRazuExecute execute_;
  CPropertyPageRazuOpen open_;
  std::unique_ptr<kelo::backup::CRazuExecute> disc_job_;
  std::unique_ptr<kelo::backup::CRazuExecute> own_job_;
  // The disc job or own_job_; none.
  kelo::backup::CRazuExecute* current_ = nullptr;
};

// Runs the wizard modally over `parent` (may be null); true when it ended
// with Finish.
bool RunBackupWizard(IBackupWizardHost& host, wxWindow* parent);

}  // namespace kelo::dialogs
