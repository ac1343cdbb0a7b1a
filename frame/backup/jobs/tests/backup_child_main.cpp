// Runs a backup or a restore of a profile, as the application's jobs do,
// until it ends or is killed.
// Usage: backup_child backup <profile folder> <target folder>
//        backup_child restore <profile folder> <backup folder>
// The profile holds records/, data/db/kelo.vdb, kelo.vus and kelo.vsg,
// audit.vpl and work/. Exits 0 when the job ended with the done code.
#include <openssl/crypto.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engines/protocol/protocol_texts.h"
#include "frame/backup/jobs/folder_backup_job.h"
#include "frame/backup/jobs/restore_job.h"

namespace {

namespace fs = std::filesystem;

constexpr DWORD kBound = 120000;
// The range of the tests' profiles.
constexpr std::time_t kFrom = 1578657600;
constexpr std::time_t kTo = kFrom + 20 * 24 * 60 * 60;

class ProfileFolder : public kelo::backup::IBackupData, public kelo::backup::IRestoreData {
 public:
  explicit ProfileFolder(fs::path folder) : folder_(std::move(folder)) {}

  fs::path BaseFolder() override { return folder_ / "data"; }
  std::vector<fs::path> DataFiles() override { return {DatabaseFile(), UserFile(), BaseFolder() / "db/kelo.vsg"}; }
  std::string BaseName() override { return "kelo"; }
  void CloseDocumentWindows() override {}
  bool MayRemoveBackedUp() override { return false; }
  bool AuditRemoval(std::time_t, std::time_t, const std::string&, std::int64_t) override { return true; }

  fs::path RecordsFolder() override { return folder_ / "records"; }
  fs::path DatabaseFile() override { return BaseFolder() / "db/kelo.vdb"; }
  fs::path UserFile() override { return BaseFolder() / "db/kelo.vus"; }
  fs::path AuditFile() override { return folder_ / "audit.vpl"; }
  fs::path WorkFolder() override { return folder_ / "work"; }
  bool IsRecording() override { return false; }
  void CloseDatabases() override {}
  void ReopenDatabases() override {}
  // The settings file of the tests' profiles holds no counter.
  bool ReadDeviceCounter(const fs::path&, long* counter) override {
    *counter = 0;
    return true;
  }
  long LiveDeviceCounter() override { return 0; }
  bool SetLiveDeviceCounter(long) override { return true; }
  bool MayRestore() override { return true; }
  bool AuditRestore(const std::string&, bool) override { return true; }

 private:
  fs::path folder_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  kelo::protocol::InstallProtocolStoreManager();
  // libcrypto sets itself up on the first thread that hashes; set up here,
  // its state goes with the process's own clean-up rather than a worker's.
  if (OPENSSL_init_crypto(OPENSSL_INIT_LOAD_CONFIG, nullptr) != 1) return 3;
  ProfileFolder profile(argv[2]);
  std::unique_ptr<kelo::backup::CRazuExecute> job;
  if (std::strcmp(argv[1], "backup") == 0) {
    auto backup = std::make_unique<kelo::backup::CRazuExecuteFolder>(profile);
    backup->SetTimeRange(kFrom, kTo);
    backup->SetSourceFolder(profile.RecordsFolder().c_str());
    backup->SetTargetFolder(argv[3]);
    job = std::move(backup);
  } else if (std::strcmp(argv[1], "restore") == 0) {
    job = std::make_unique<kelo::backup::CRazuExecuteRestore>(profile);
    job->SetSourceFolder(argv[3]);
  } else {
    return 2;
  }
  if (!job->Start(0) || !job->WaitUntilIdle(kBound) || !job->Trigger() || !job->WaitUntilIdle(kBound)) return 3;
  if (job->GetResult() == kelo::backup::kDone) return 0;
  // What the job told its user, for the test's log.
  for (CString message = job->PopMessage(); !message.IsEmpty(); message = job->PopMessage())
    std::fprintf(stderr, "%s\n", message.GetString());
  return 1;
}
