// Restores a backup folder into a profile, as the application's restore
// does, until it ends or is killed.
// Usage: restore_child <backup folder> <profile folder>
// The profile holds records/, data/db/kelo.vdb and kelo.vus, audit.vpl and
// work/. Exits 0 when the restore ended with the done code.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engines/protocol/protocol_texts.h"
#include "frame/backup/jobs/restore_job.h"

namespace {

namespace fs = std::filesystem;

constexpr DWORD kBound = 120000;

class ProfileFolder : public kelo::backup::IRestoreData {
 public:
  explicit ProfileFolder(fs::path folder) : folder_(std::move(folder)) {}

  fs::path RecordsFolder() override { return folder_ / "records"; }
  fs::path DatabaseFile() override { return folder_ / "data/db/kelo.vdb"; }
  fs::path UserFile() override { return folder_ / "data/db/kelo.vus"; }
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
  if (argc != 3) return 2;
  kelo::protocol::InstallProtocolStoreManager();
  ProfileFolder profile(argv[2]);
  kelo::backup::CRazuExecuteRestore job(profile);
  job.SetSourceFolder(argv[1]);
  if (!job.Start(0) || !job.WaitUntilIdle(kBound) || !job.Trigger() || !job.WaitUntilIdle(kBound)) return 3;
  return job.GetResult() == kelo::backup::kDone ? 0 : 1;
}
