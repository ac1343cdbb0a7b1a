/*
 * Supplies the wizard with its disc and restore jobs and shows a finished backup in document
 * windows. A maker that has been set takes precedence over the built-in choice of job. OpenBackup
 * derives the records folder and the audit trail file from the backup's folder, then has OpenList
 * and OpenAuditTrail activate a document that already exists or fill a new one.
 */
#include "frame/dialogs/backup/backup_wizard_host.h"

#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/contracts/storage_interfaces.h"
#include "frame/app/documents/document_templates.h"
#include "frame/app/file_system_handler.h"
#include "frame/app/profile_settings.h"
#include "platform/corelib/system/file_helpers.h"
#include "frame/backup/jobs/ansi_path.h"
#include "frame/backup/jobs/backup_protocol.h"
#include "frame/backup/jobs/disc_backup_job.h"
#include "frame/backup/jobs/file_backup_job.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreFileProtocol;
using kelo::storage::smfSingleReader;
using kelo::corelib::CManagedObjectPtr;

namespace {

namespace fs = std::filesystem;
using kelo::app::CFileSystemHandler;

// The disc image files the profile names as recorders, ";" between them.
std::vector<std::string> DiscImages() {
  // Empty pieces are dropped, so "a.iso;;b.iso" gives two images and an empty setting gives none.
  // A file name containing ";" cannot be listed, as it would be split.
  const std::string named =
      kelo::app::CProfileSettings::GetProfileString(kBackupSection, kDiscImagesKey, "").GetString();
  std::vector<std::string> images;
  std::istringstream list(named);
  for (std::string image; std::getline(list, image, ';');) {
    image = kelo::backup::TrimmedText(image);
    if (!image.empty()) images.push_back(image);
  }
  return images;
}

}  // namespace

CBackupWizardHost::CBackupWizardHost(CBackupDataApp& data, IDeviceWindowHost* documents)
    : data_(data), documents_(documents) {}

std::string CBackupWizardHost::RecordsFolder() {
  return kelo::corelib::NativePath(CFileSystemHandler::GetInstance()->GetFolder(CFileSystemHandler::kindRecords));
}

// A maker replaces the default entirely: the images named in the profile are then not added.
std::unique_ptr<kelo::backup::CRazuExecute> CBackupWizardHost::MakeDiscJob() {
  if (disc_maker_) return disc_maker_(data_);
  auto job = std::make_unique<kelo::backup::CRazuExecuteRom>(data_);
  for (const std::string& image : DiscImages()) job->AddImageRecorder(image);
  return job;
}

// Null without a maker, so the caller has to be ready for no job.
std::unique_ptr<kelo::backup::CRazuExecute> CBackupWizardHost::MakeRestoreJob() {
  return restore_maker_ ? restore_maker_(data_) : nullptr;
}

// Uses documents_ unchecked; OpenBackup makes sure of it first. A path without an ANSI form fails
// here, before a document is created.
bool CBackupWizardHost::OpenList(int template_id, const std::string& folder) {
  // The documents take ANSI paths.
  const std::optional<CString> path = kelo::backup::AnsiPathOf(folder);
  if (!path) return false;
  bool existed = false;
  IFrameDocument* document = documents_->CreateDocument(template_id, *path, &existed);
  if (!document) return false;
  if (existed)
    document->Activate();
  else
    document->ShowFolder(*path);
  return true;
}

bool CBackupWizardHost::OpenAuditTrail(const std::string& file) {
  std::error_code error;
  if (!fs::is_regular_file(file, error)) return false;
  // Opened before the document is created, so a trail that cannot be read leaves no empty window
  // behind. Only a new document gets this storage; an existing one keeps its own and is just
  // activated.
  CManagedObjectPtr<CKeloStoreFileProtocol> trail = kelo::backup::OpenProtocolFile(file, smfSingleReader, false);
  const std::optional<CString> path = kelo::backup::AnsiPathOf(file);
  if (!trail || !path) return false;
  bool existed = false;
  IFrameDocument* document = documents_->CreateDocument(kelo::app::kTemplateProtocol, *path, &existed);
  if (!document) return false;
  if (existed)
    document->Activate();
  else
    document->AttachStorage(trail->GetStorage());
  return true;
}

bool CBackupWizardHost::OpenBackup(const std::string& folder) {
  if (!documents_) return false;
  const std::string records = (fs::path(folder) / kelo::backup::kRecordsFolder).string();
  // The PDF list is tried only after the records list has opened. If it then fails, the result is
  // false although the records window stays open.
  const bool lists = OpenList(kelo::app::kTemplateRecords, records) && OpenList(kelo::app::kTemplatePdfList, records);
  // A backup without its audit trail still shows its records.
  OpenAuditTrail((fs::path(folder) / (data_.BaseName() + ".vpl")).string());
  return lists;
}

}  // namespace kelo::dialogs
