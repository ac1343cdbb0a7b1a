// A profile on disk that the backup jobs' tests back up: the data files,
// records with the times a test gives, an optional audit trail read and
// written through the real engine, and the application's answers. The
// store files are opened by their ANSI paths, as the application opens
// them, under whatever ANSI code page the process has.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engines/protocol/com_engine_protocol.h"
#include "engines/protocol/protocol_texts.h"
#include "frame/backup/jobs/ansi_path.h"
#include "frame/backup/jobs/backup_data.h"
#include "frame/backup/jobs/backup_job.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/system/file_helpers.h"
#include "platform/com/com_object.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "store/kelo_store_backups.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_record.h"

namespace kelo::backup::testing {

namespace fs = std::filesystem;
using sys::testing::TempFolder;

// The path as the store and the engines take it.
inline CString Ansi(const fs::path& path) { return kelo::corelib::AnsiPath(path.string()); }

inline std::string Read(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline constexpr DWORD kBound = 30000;
inline constexpr std::time_t kDay = 24 * 60 * 60;
// 2020-01-10 12:00 UTC: the archive is named by this day in any zone
// within eleven hours of UTC.
inline constexpr std::time_t kFrom = 1578657600;
inline constexpr std::time_t kTo = kFrom + 20 * kDay;
inline constexpr char kArchive[] = "kelo.200110";

// A profile on disk: the data files below a base folder, the records of
// two devices with the times a test gives, and the application's answers
// a backup asks for. Everything lies in a folder of the test's own, below
// a folder of the name below when one is given.
class Profile : public IBackupData {
 public:
  explicit Profile(const std::string& below = {}) : root_(folder_.path() / below) {
    WriteStoreFile<kelo::store::CKeloStoreFileDatabase>(base() / "db" / "kelo.vdb", "kelo.vdb data");
    WriteStoreFile<kelo::store::CKeloStoreFileUsers>(base() / "db" / "kelo.vus", "kelo.vus data");
    Write(base() / "db" / "kelo.vsg", "kelo.vsg data");
  }

  // The test's own folder, which holds nothing but the profile.
  const fs::path& folder() const { return folder_.path(); }
  fs::path base() const { return root_ / "data"; }
  fs::path records() const { return root_ / "records"; }
  fs::path target(const std::string& name = "target") const { return root_ / name; }

  void AddRecord(const std::string& relative, std::time_t written, size_t size = 100) {
    const fs::path path = records() / relative;
    Write(path, std::string(size, 'r') + relative);
    Date(path, written);
  }
  // A record file as a device writes one: a store file of the record
  // class, its section holding a property.
  void AddStoreRecord(const std::string& relative, std::time_t written) {
    const fs::path path = records() / relative;
    fs::create_directories(path.parent_path());
    {
      kelo::store::CKeloStoreFile file;
      ASSERT_TRUE(file.Open(Ansi(path), kelo::storage::smfStraight, true));
      kelo::corelib::CKeloStorage section = file.GetStorage().CreateStorage("Cycle");
      ASSERT_TRUE(file.GetStorage().SetClass(kelo::store::CKeloStoreRecord::GetClassId()) && section.IsValid());
      ASSERT_TRUE(section.GetProperty(2).SetValue(CComVariant(relative.c_str()), false, false) && file.Commit());
    }
    Date(path, written);
  }
  // A printout as the export writes one: it begins as a PDF does.
  void AddPrintout(const std::string& relative, std::time_t written) {
    const fs::path path = records() / relative;
    Write(path, "%PDF-1.7\n% printout of " + relative + "\n");
    Date(path, written);
  }
  static void Date(const fs::path& path, std::time_t written) {
    const auto offset = std::chrono::seconds(written) - std::chrono::seconds(std::time(nullptr));
    fs::last_write_time(path, fs::file_time_type::clock::now() + offset);
  }

  fs::path BaseFolder() override { return base(); }
  std::vector<fs::path> DataFiles() override {
    return {base() / "db" / "kelo.vdb", base() / "db" / "kelo.vus", base() / "db" / "kelo.vsg"};
  }
  std::string BaseName() override { return "kelo"; }
  void CloseDocumentWindows() override { ++windows_closed; }
  bool MayRemoveBackedUp() override { return may_remove; }
  bool AuditRemoval(std::time_t from, std::time_t to, const std::string& target, std::int64_t removed) override {
    audit.push_back(std::to_string(from) + " " + std::to_string(to) + " " + target + " " + std::to_string(removed));
    return true;
  }

  // The live audit trail, one entry per time, named by its label; read
  // and written through the real engine.
  void WriteAuditTrail(const std::vector<std::pair<std::time_t, std::string>>& entries) {
    kelo::protocol::InstallProtocolStoreManager();
    fs::create_directories(root_ / "temp");
    CloseAuditTrail();
    fs::remove(audit_file());
    {
      kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreFileProtocol> file =
          OpenProtocolFile(audit_file().string(), kelo::storage::smfStraight, true);
      ASSERT_NE(file, nullptr);
      kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreProtocols> list = file->GetProtocols(true, false);
      ASSERT_NE(list, nullptr);
      for (const auto& [time, label] : entries) {
        kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreProtocol> entry = list->AddEntry(false);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->SetDate(COleDateTime(time), false) && entry->SetDescription(label.c_str(), false));
        ASSERT_TRUE(entry->Commit());
      }
      ASSERT_TRUE(list->Commit() && file->Commit());
    }
    OpenAuditTrail();
  }
  // A path the ANSI code page cannot hold is not handed to the engine, as
  // the application hands it none.
  void OpenAuditTrail() {
    engine_ = MakeComObject<kelo::protocol::CComEngineProtocol>();
    if (const std::optional<CString> path = AnsiPathOf(audit_file()))
      ASSERT_EQ(engine_->Open(CComVariant(*path)), S_OK);
  }
  fs::path audit_file() const { return root_ / "audit.vpl"; }
  // The engine lets go of the live trail, so that it can be read as a file.
  void CloseAuditTrail() {
    if (engine_ != nullptr) (void)engine_->Close();
  }

  kelo::corelib::CManagedObjectPtr<CRazuProtocol> NewAuditExcerpt() override {
    if (engine_ == nullptr) return nullptr;
    return kelo::corelib::MakeManaged<CRazuProtocol>(CComPtr<kelo::protocol::IEngineProtocol>(engine_.Get()),
                                                     audit_file(), root_ / "temp");
  }

  bool may_remove = false;
  int windows_closed = 0;
  std::vector<std::string> audit;

  static void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
  }
  // A new file of the store class File that its engine opens, told apart
  // from others by its label.
  template <class File>
  static void WriteStoreFile(const fs::path& path, const std::string& label) {
    fs::create_directories(path.parent_path());
    fs::remove(path);
    kelo::protocol::InstallProtocolStoreManager();
    File file;
    ASSERT_TRUE(file.Open(Ansi(path), kelo::storage::smfStraight, true));
    ASSERT_TRUE(file.GetStorage().CreateStorage(label.c_str()).IsValid() && file.Commit());
  }
  // The label of a store file (the name of its first section); empty when
  // it does not open.
  static std::string Label(const fs::path& path) {
    kelo::store::CKeloStoreFile file;
    if (!file.Open(Ansi(path), kelo::storage::smfSingleReader, false)) return {};
    kelo::corelib::CKeloStorageEnumerator sections(file.GetStorage().GetStorageEnumerator());
    return sections.GetFirst().GetName().GetString();
  }

 private:
  TempFolder folder_{"kelo_backup"};
  fs::path root_;
  CComPtr<kelo::protocol::CComEngineProtocol> engine_;
};

// Starts the job and waits until it waits for its trigger.
inline void StartIdle(CRazuExecute& job) {
  EXPECT_TRUE(job.Start(0));
  EXPECT_TRUE(job.WaitUntilIdle(kBound));
}

// One run to its end; E_ABORT when the job refused the trigger.
inline HRESULT RunOnce(CRazuExecute& job) {
  if (!job.Trigger()) return E_ABORT;
  EXPECT_TRUE(job.WaitUntilIdle(kBound));
  return job.GetResult();
}

inline std::vector<std::string> DrainMessages(CRazuExecute& job) {
  std::vector<std::string> messages;
  for (CString message = job.PopMessage(); !message.IsEmpty(); message = job.PopMessage())
    messages.push_back(message.GetString());
  return messages;
}

// The labels of an audit file's entries, in its order.
inline std::vector<std::string> AuditLabels(const fs::path& path) {
  std::vector<std::string> labels;
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreFileProtocol> file = OpenProtocolFile(path.string(), kelo::storage::smfSingleReader, false);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreProtocols> list = file == nullptr ? nullptr : file->GetProtocols(false, false);
  if (list == nullptr) return labels;
  for (ULONG i = 0; i < list->GetEntryCount(); ++i)
    if (kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreProtocol> entry = list->GetEntry(i)) labels.push_back(entry->GetDescription().GetString());
  return labels;
}

// The archive a backup of the records is to give; with digests, its
// manifest as md5sum lists its files, marked complete.
inline fs::path Manifest(const Profile& profile, const fs::path& folder, const std::vector<std::string>& records,
                         bool digests = true) {
  const fs::path archive = folder / kArchive;
  fs::create_directories(archive / "db");
  for (const char* name : {"kelo.vdb", "kelo.vus", "kelo.vsg"}) fs::copy_file(profile.base() / "db" / name, archive / "db" / name);
  for (const std::string& record : records) {
    fs::create_directories((archive / "Records" / record).parent_path());
    fs::copy_file(profile.records() / record, archive / "Records" / record);
  }
  if (!digests) return archive;
  const auto listed = sys::testing::RunCommand("cd " + sys::testing::Quoted(archive) +
                                               " && find . -type f -printf '%P\\0' | LC_ALL=C sort -z | xargs -0 md5sum");
  EXPECT_EQ(listed.status, 0) << listed.output;
  std::ofstream(archive / "manifest.md5", std::ios::binary) << "# complete\n" << listed.output;
  return archive;
}

}  // namespace kelo::backup::testing
