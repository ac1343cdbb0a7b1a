// The release job as the dialog's starter serves it, and the assignment
// databases it names instruments and devices in.
#pragma once

#include <memory>
#include <string>

#include "kits/companion/codes/kelo_data.h"
#include "kits/companion/data/database_key.h"
#include "kits/companion/data/managed_db.h"
#include "programs/releasedialog/app/release_start.h"

namespace kelo::release {

enum class JobState {
  kRead,
  // No conversation: the starter serves no job; nothing is told.
  kMissing,
  // The starter answered with what is no release job.
  kUnreadable,
};

struct ReleaseJob {
  JobState state = JobState::kMissing;
  controller::CKeloData values;
};

ReleaseJob FetchReleaseJob(const ReleaseEndpoint& endpoint);

// ProcData.db as "MyProcData" with MastData.db and SysData.db attached as
// "MyMastData" and "MySysData", all under the key of the system's key file.
// Null when a file is missing or refused; the key is never logged.
std::unique_ptr<controller::data::ManagedDB> OpenReleaseDatabases(const std::string& data_path,
                                                                  const controller::data::DatabaseSecrets& secrets);

}  // namespace kelo::release
