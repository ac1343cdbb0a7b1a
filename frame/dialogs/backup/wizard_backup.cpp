#include "frame/dialogs/backup/wizard_backup.h"

#include <utility>

#include "kits/dialog_kit/dialog_ids.h"
#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::dialogs {
namespace {

// A job waits for its first trigger long before this.
constexpr DWORD kStartBound = 10000;

}  // namespace

CWizardRazu::CWizardRazu(IBackupWizardHost& host) : host_(host) {
  SetSheetCaption(LoadDialogText(backup::kTextCaption));
  AddPage(&welcome_);
  // Started now, the disc job looks for recorders while the user reads
  // the welcome page.
  disc_job_ = host_.MakeDiscJob();
  if (disc_job_ && !disc_job_->Start(0)) disc_job_.reset();
}

CWizardRazu::~CWizardRazu() {
  StopCurrent();
  current_ = nullptr;
  if (disc_job_) disc_job_->Stop();
}

void CWizardRazu::StopCurrent() {
  if (own_job_) own_job_->Stop();
  own_job_.reset();
  current_ = nullptr;
}

void CWizardRazu::SetCurrentJob(std::unique_ptr<kelo::backup::CRazuExecute> job) {
  StopCurrent();
  own_job_ = std::move(job);
  current_ = own_job_.get();
  if (current_ && !current_->IsRunning() && current_->Start(0)) current_->WaitUntilIdle(kStartBound);
}

bool CWizardRazu::UseDiscJob() {
  StopCurrent();
  current_ = disc_job_.get();
  return current_ != nullptr;
}

bool RunBackupWizard(IBackupWizardHost& host, wxWindow* parent) {
  CWizardRazu wizard(host);
  return wizard.DoModal(parent) == ID_WIZFINISH;
}

}  // namespace kelo::dialogs
