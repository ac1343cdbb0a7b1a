// The restore of a backup that a real folder backup made, into a profile
// changed since, with the audit trail read and written through the real
// engine.
#include "frame/backup/jobs/restore_job.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "frame/backup/jobs/backup_manifest.h"
#include "frame/backup/jobs/folder_backup_job.h"
#include "frame/backup/jobs/tests/backup_profile.h"
#include "platform/com/task_memory.h"
#include "platform/stg/compound_file.h"
#include "platform/sys/testing/open_to_others.h"
#include "platform/sys/testing/skip_without_peer.h"
#include "platform/text/code_page.h"
#include "store/kelo_store_devices.h"

namespace kelo::backup {
namespace {

namespace fs = std::filesystem;
using testing::AuditLabels;
using testing::DrainMessages;
using testing::kArchive;
using testing::kDay;
using testing::kFrom;
using testing::kTo;
using testing::Profile;
using testing::RunOnce;
using testing::StartIdle;
using sys::testing::Quoted;
using sys::testing::RunCommand;

using testing::Ansi;
using testing::Read;

// A profile whose settings file holds its device counter.
class RestoreProfile : public Profile, public IRestoreData {
 public:
  explicit RestoreProfile(const std::string& below = {}) : Profile(below) {
    WriteDatabase("backed-up database");
    WriteUsers("backed-up users");
    WriteSettings(7);
  }

  fs::path database() const { return base() / "db" / "kelo.vdb"; }
  fs::path users() const { return base() / "db" / "kelo.vus"; }
  void WriteDatabase(const std::string& label) { WriteStoreFile<store::CKeloStoreFileDatabase>(database(), label); }
  void WriteUsers(const std::string& label) { WriteStoreFile<store::CKeloStoreFileUsers>(users(), label); }

  fs::path RecordsFolder() override { return records(); }
  fs::path DatabaseFile() override { return database(); }
  fs::path UserFile() override { return users(); }
  fs::path AuditFile() override { return audit_file(); }
  fs::path WorkFolder() override { return audit_file().parent_path() / "work"; }
  bool IsRecording() override { return recording; }
  void CloseDatabases() override {
    CloseAuditTrail();
    ++closed;
  }
  void ReopenDatabases() override { OpenAuditTrail(); }
  bool ReadDeviceCounter(const fs::path& settings_file, long* counter) override {
    store::CKeloStoreFileSettings file;
    if (!file.Open(Ansi(settings_file), storage::smfSingleReader, false)) return false;
    corelib::CManagedObjectPtr<store::CKeloStoreSettings> settings = file.GetSettings(false, false);
    corelib::CManagedObjectPtr<store::CKeloStoreSettingsDevices> devices =
        settings ? settings->GetDevices(false, false) : nullptr;
    if (!devices) return false;
    *counter = static_cast<long>(devices->GetValue4());
    return true;
  }
  void WriteSettings(ULONG counter) {
    const fs::path path = base() / "db" / "kelo.vsg";
    fs::remove(path);
    store::CKeloStoreFileSettings file;
    ASSERT_TRUE(file.Open(Ansi(path), storage::smfStraight, true));
    ASSERT_TRUE(file.GetStorage().SetClass(store::CKeloStoreFileSettings::GetClassId()));
    corelib::CManagedObjectPtr<store::CKeloStoreSettings> settings = file.GetSettings(true, false);
    corelib::CManagedObjectPtr<store::CKeloStoreSettingsDevices> devices =
        settings ? settings->GetDevices(true, false) : nullptr;
    ASSERT_TRUE(devices && devices->SetValue4(counter) && file.Commit());
  }
  long LiveDeviceCounter() override { return live_counter; }
  bool SetLiveDeviceCounter(long counter) override {
    live_counter = counter;
    return true;
  }
  bool MayRestore() override { return may_restore; }
  bool AuditRestore(const std::string& folder, bool restored) override {
    restores.push_back(folder + (restored ? " restored" : " failed"));
    return true;
  }

  bool recording = false;
  bool may_restore = true;
  int closed = 0;
  long live_counter = 7;
  std::vector<std::string> restores;
};

// A record of the range, its printout and the audit trail.
void Fill(RestoreProfile& profile) {
  profile.AddStoreRecord("{D1}/r1.vsf", kFrom + kDay);
  profile.AddPrintout("{D1}/r1.pdf", kFrom + kDay);
  profile.WriteAuditTrail({{kFrom - kDay, "before"}, {kFrom + kDay, "at r1"}, {kFrom + 2 * kDay, "later"},
                           {kTo, "at the end"}, {kTo + 1, "after"}});
}

// The profile backed up to a folder (and the records removed from the
// profile with remove); the run's result, and its messages into messages.
HRESULT RunBackup(RestoreProfile& profile, bool remove, std::vector<std::string>* messages = nullptr) {
  profile.may_remove = true;
  CRazuExecuteFolder job(profile);
  job.SetTimeRange(kFrom, kTo);
  job.SetSourceFolder(profile.records().c_str());
  job.SetTargetFolder(profile.target().string());
  job.SetOptions(remove ? CRazuExecute::kOptionCleanup : 0);
  StartIdle(job);
  const HRESULT result = RunOnce(job);
  if (messages) *messages = DrainMessages(job);
  return result;
}

// The profile, filled, backed up; the archive.
fs::path BackUp(RestoreProfile& profile, bool remove) {
  Fill(profile);
  EXPECT_EQ(RunBackup(profile, remove), kDone);
  return profile.target() / kArchive;
}

bool Holds(const std::vector<std::string>& messages, const std::string& message) {
  return std::find(messages.begin(), messages.end(), message) != messages.end();
}

std::string Junk(size_t size) {
  std::mt19937 bytes(149);
  std::string junk(size, '\0');
  for (char& byte : junk) byte = static_cast<char>(bytes());
  return junk;
}

// The archive without its manifest, with the file inside it holding bytes.
fs::path Unlisted(const fs::path& archive, const char* inside, const std::string& bytes) {
  fs::remove(archive / kManifestName);
  fs::remove(archive / inside);
  RestoreProfile::Write(archive / inside, bytes);
  return archive;
}

HRESULT Restore(RestoreProfile& profile, const fs::path& folder, std::vector<std::string>* messages = nullptr) {
  CRazuExecuteRestore job(profile);
  job.SetSourceFolder(folder.c_str());
  StartIdle(job);
  const HRESULT result = RunOnce(job);
  if (messages) *messages = DrainMessages(job);
  return result;
}

TEST(Restore, ABackupComesBackIntoAChangedProfile) {
  for (const long live_counter : {5L, 9L}) {
    SCOPED_TRACE(live_counter);
    RestoreProfile profile;
    const fs::path archive = BackUp(profile, true);
    ASSERT_FALSE(fs::exists(profile.records() / "{D1}/r1.vsf"));
    profile.WriteDatabase("changed database");
    profile.WriteUsers("changed users");
    profile.Write(profile.records() / "{D1}/r1.pdf", "a printout made since");
    profile.live_counter = live_counter;
    profile.WriteAuditTrail({{kFrom - kDay, "before"}, {kFrom + 2 * kDay, "live at later"}, {kTo, "at the end"},
                             {kTo + 1, "after"}, {kTo + 2, "new"}});

    EXPECT_EQ(Restore(profile, archive), kDone);
    EXPECT_EQ(RestoreProfile::Label(profile.database()), "backed-up database");
    EXPECT_EQ(RestoreProfile::Label(profile.users()), "backed-up users");
    EXPECT_EQ(RestoreProfile::Label(profile.database().string() + ".bku"), "changed database");
    EXPECT_EQ(Read(profile.records() / "{D1}/r1.vsf"), Read(archive / "Records/{D1}/r1.vsf"));
    EXPECT_EQ(Read(profile.records() / "{D1}/r1.pdf"), "a printout made since");
    profile.CloseAuditTrail();
    EXPECT_EQ(AuditLabels(profile.audit_file()),
              (std::vector<std::string>{"before", "at r1", "live at later", "later", "at the end", "after", "new"}));
    EXPECT_EQ(profile.live_counter, std::max(live_counter, 7L));
    EXPECT_EQ(profile.closed, 1);
    EXPECT_EQ(profile.restores, std::vector<std::string>{archive.string() + " restored"});
  }
}

// A record still under its birth name is no record yet: a backup that
// removes what it backed up neither copies nor removes it, and the restore
// brings back the records alone.
TEST(Restore, ARecordStillBeingBornIsNeitherBackedUpRemovedNorRestored) {
  RestoreProfile profile;
  profile.AddStoreRecord("{D1}/r2.vsf.part", kFrom + kDay);
  const fs::path archive = BackUp(profile, true);
  EXPECT_TRUE(fs::exists(archive / "Records/{D1}/r1.vsf"));
  EXPECT_FALSE(fs::exists(archive / "Records/{D1}/r2.vsf.part"));
  EXPECT_FALSE(fs::exists(profile.records() / "{D1}/r1.vsf"));
  EXPECT_TRUE(fs::exists(profile.records() / "{D1}/r2.vsf.part"));

  fs::remove(profile.records() / "{D1}/r2.vsf.part");
  EXPECT_EQ(Restore(profile, archive), kDone);
  EXPECT_TRUE(fs::exists(profile.records() / "{D1}/r1.vsf"));
  EXPECT_FALSE(fs::exists(profile.records() / "{D1}/r2.vsf.part"));
  EXPECT_FALSE(fs::exists(profile.records() / "{D1}/r2.vsf"));
}

// Whatever the backup holds that cannot be taken, and whatever step fails,
// the profile stays as it was.
TEST(Restore, WhatCannotBeRestoredWholeChangesNothing) {
  const struct {
    const char* name;
    // Spoils the backup or the profile; answers the folder to restore from.
    std::function<fs::path(RestoreProfile&, const fs::path&)> spoil;
    HRESULT result;
  } cases[] = {
      {"a foreign file", [](RestoreProfile& p, const fs::path& a) { p.Write(a / "notes.txt", "x"); return a; }, E_FAIL},
      {"a record without a device folder",
       [](RestoreProfile& p, const fs::path& a) { p.Write(a / "Records/plain/x.vsf", "x"); return a; }, E_FAIL},
      {"a record that climbs out of the records folder",
       [](RestoreProfile& p, const fs::path& a) {
         p.Write(a / "escape.vsf", "x");
         return a / "Records/{D1}/../..";
       },
       E_FAIL},
      {"a missing live user file", [](RestoreProfile& p, const fs::path& a) { fs::remove(p.users()); return a; }, E_FAIL},
      {"a link in the backup",
       [](RestoreProfile& p, const fs::path& a) {
         fs::create_symlink(p.database(), a / "Records/{D1}/linked.vsf");
         return a;
       },
       E_FAIL},
      {"a replacement that is a dangling link",
       [](RestoreProfile&, const fs::path& a) {
         fs::remove(a / "db/kelo.vus");
         fs::create_symlink(a / "gone", a / "db/kelo.vus");
         return a;
       },
       E_FAIL},
      // The user file is replaced after the database: the database comes back.
      {"a replacement that cannot be put in place",
       [](RestoreProfile& p, const fs::path& a) {
         fs::create_directories(p.users().string() + ".new/in the way");
         return a;
       },
       E_FAIL},
      // A backup of an earlier version, without a manifest, of live files
      // that were damaged or replaced already.
      {"a junk database", [](RestoreProfile&, const fs::path& a) { return Unlisted(a, "db/kelo.vdb", Junk(5000)); }, E_FAIL},
      {"a junk user file", [](RestoreProfile&, const fs::path& a) { return Unlisted(a, "db/kelo.vus", "junk"); }, E_FAIL},
      {"a user file in place of the database",
       [](RestoreProfile&, const fs::path& a) { return Unlisted(a, "db/kelo.vdb", Read(a / "db/kelo.vus")); }, E_FAIL},
      {"a record being recorded", [](RestoreProfile& p, const fs::path& a) { p.recording = true; return a; }, E_FAIL},
      {"no right to restore", [](RestoreProfile& p, const fs::path& a) { p.may_restore = false; return a; }, E_ABORT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreProfile profile;
    const fs::path archive = BackUp(profile, false);
    fs::permissions(archive, fs::perms::owner_write, fs::perm_options::add);
    fs::remove(profile.records() / "{D1}/r1.vsf");
    profile.WriteDatabase("changed database");
    profile.live_counter = 5;
    const bool had_users = fs::exists(profile.users());
    const fs::path source = c.spoil(profile, archive);

    EXPECT_EQ(Restore(profile, source), c.result);
    EXPECT_EQ(RestoreProfile::Label(profile.database()), "changed database");
    if (had_users && fs::exists(profile.users())) EXPECT_EQ(RestoreProfile::Label(profile.users()), "backed-up users");
    EXPECT_FALSE(fs::exists(profile.records() / "{D1}/r1.vsf"));
    EXPECT_FALSE(fs::exists(profile.records() / "{D1}/linked.vsf"));
    EXPECT_FALSE(fs::exists(profile.records().parent_path() / "escape.vsf"));
    EXPECT_EQ(profile.live_counter, 5);
    profile.CloseAuditTrail();
    EXPECT_EQ(AuditLabels(profile.audit_file()),
              (std::vector<std::string>{"before", "at r1", "later", "at the end", "after"}));
  }
}

// A backup whose files are not what its manifest lists, or whose manifest
// marks it incomplete, is refused before anything changes, naming the
// file; one without a manifest is restored with a warning.
TEST(Restore, TheManifestVouchesForEveryFile) {
  constexpr size_t kMiddle = std::string::npos;
  // Flips a bit of the byte at (or in the middle of) the archive's file.
  const auto flipped = [](const char* file, size_t at) {
    return [file, at](const fs::path& archive) {
      const fs::path path = archive / file;
      fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
      std::string bytes = Read(path);
      bytes[at == kMiddle ? bytes.size() / 2 : at] ^= 1;
      std::ofstream(path, std::ios::binary) << bytes;
      return std::string(file);
    };
  };
  constexpr char kDiffers[] = "it differs from the manifest";
  const struct {
    const char* name;
    // Spoils the archive; answers the file the refusal names.
    std::function<std::string(const fs::path&)> spoil;
    const char* reason;
  } cases[] = {
      {"a record", flipped("Records/{D1}/r1.vsf", kMiddle), kDiffers},
      {"a printout", flipped("Records/{D1}/r1.pdf", 0), kDiffers},
      {"the database", flipped("db/kelo.vdb", kMiddle), kDiffers},
      {"the user file", flipped("db/kelo.vus", kMiddle), kDiffers},
      {"the settings file", flipped("db/kelo.vsg", 0), kDiffers},
      {"the audit file", flipped("kelo.vpl", kMiddle), kDiffers},
      {"the manifest", flipped("manifest.md5", 2), "it is no manifest"},
      // The first file listed, by byte order.
      {"a digest of the manifest",
       [](const fs::path& a) {
         const fs::path manifest = a / "manifest.md5";
         fs::permissions(manifest, fs::perms::owner_write, fs::perm_options::add);
         std::string bytes = Read(manifest);
         char& digit = bytes[bytes.find('\n') + 1];
         digit = digit == '0' ? '1' : '0';
         std::ofstream(manifest, std::ios::binary) << bytes;
         return "Records/{D1}/r1.pdf";
       },
       kDiffers},
      {"the mark of an unfinished backup",
       [](const fs::path& a) {
         const fs::path manifest = a / "manifest.md5";
         fs::permissions(manifest, fs::perms::owner_write, fs::perm_options::add);
         const std::string bytes = Read(manifest);
         std::ofstream(manifest, std::ios::binary) << "# incomplete" << bytes.substr(bytes.find('\n'));
         return "manifest.md5";
       },
       "the backup is incomplete"},
      {"a missing record", [](const fs::path& a) { fs::remove(a / "Records/{D1}/r1.pdf"); return "Records/{D1}/r1.pdf"; },
       "it is missing"},
      {"a file more", [](const fs::path& a) { RestoreProfile::Write(a / "Records/{D1}/r9.vsf", "x"); return "Records/{D1}/r9.vsf"; },
       "it is not in the manifest"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreProfile profile;
    const fs::path archive = BackUp(profile, true);
    ASSERT_EQ(Read(archive / "manifest.md5").rfind("# complete\n", 0), 0u);
    profile.WriteDatabase("changed database");
    const std::string named = c.spoil(archive);

    CRazuExecuteRestore job(profile);
    job.SetSourceFolder(archive.c_str());
    StartIdle(job);
    EXPECT_EQ(RunOnce(job), E_FAIL);
    const std::vector<std::string> messages = DrainMessages(job);
    const std::string refusal = "Cannot restore [" + (archive / named).string() + "]: " + c.reason;
    EXPECT_NE(std::find(messages.begin(), messages.end(), refusal), messages.end())
        << refusal << "\n" << ::testing::PrintToString(messages);
    EXPECT_EQ(RestoreProfile::Label(profile.database()), "changed database");
    EXPECT_FALSE(fs::exists(profile.records() / "{D1}/r1.vsf"));
    EXPECT_EQ(profile.closed, 1);
  }

  // The archive of an earlier version holds no manifest.
  RestoreProfile profile;
  const fs::path archive = BackUp(profile, true);
  fs::permissions(archive, fs::perms::owner_write, fs::perm_options::add);
  fs::remove(archive / "manifest.md5");
  CRazuExecuteRestore job(profile);
  job.SetSourceFolder(archive.c_str());
  StartIdle(job);
  EXPECT_EQ(RunOnce(job), kDone);
  const std::vector<std::string> messages = DrainMessages(job);
  EXPECT_NE(std::find(messages.begin(), messages.end(), "The backup holds no manifest: its files cannot be verified"),
            messages.end());
  EXPECT_EQ(Read(profile.records() / "{D1}/r1.vsf"), Read(archive / "Records/{D1}/r1.vsf"));
}

// The first property set of the storage at inside (its names from the
// root) loses its byte-order mark, as a flipped byte would take it. The
// store keeps a set as a storage whose stream "CONTENTS" holds it.
void SpoilPropertySet(const fs::path& file, const std::vector<std::u16string>& inside) {
  const std::u16string name = text::Utf8ToUtf16(file.string());
  CComPtr<IStorage> storage;
  ASSERT_EQ(StgOpenStorage(name.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &storage), S_OK);
  for (const std::u16string& child : inside) {
    CComPtr<IStorage> below;
    ASSERT_EQ(storage->OpenStorage(child.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &below),
              S_OK);
    storage = below;
  }
  CComPtr<IEnumSTATSTG> elements;
  ASSERT_EQ(storage->EnumElements(0, nullptr, 0, &elements), S_OK);
  for (STATSTG element{}; elements->Next(1, &element, nullptr) == S_OK;) {
    const std::u16string set_name = element.pwcsName;
    CoTaskMemFree(element.pwcsName);
    if (element.type != STGTY_STORAGE || set_name.empty() || set_name[0] != u'\005') continue;
    CComPtr<IStorage> set;
    CComPtr<IStream> contents;
    ASSERT_EQ(storage->OpenStorage(set_name.c_str(), nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, nullptr, 0, &set),
              S_OK);
    ASSERT_EQ(set->OpenStream(u"CONTENTS", nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &contents), S_OK);
    ASSERT_EQ(contents->Write("\0\0", 2, nullptr), S_OK);
    contents = nullptr;
    ASSERT_EQ(set->Commit(STGC_DEFAULT), S_OK);
    set = nullptr;
    ASSERT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
    return;
  }
  FAIL() << "no property set in " << file;
}

// Overwrites bytes of the file at offset.
void Overwrite(const fs::path& file, std::streamoff offset, const std::string& bytes) {
  fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
  std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
  stream.seekp(offset);
  stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A backup without its manifest vouches for nothing: each of its files is
// read whole as its kind before anything changes, and one that does not
// read so is named and fails the restore.
TEST(Restore, ABackupWithoutItsManifestIsReadWholeFileByFile) {
  const struct {
    const char* name;
    // Spoils the archive; answers the files the refusal names, each with
    // its reason (none: any reason).
    std::function<std::vector<std::pair<std::string, std::string>>(const fs::path&)> spoil;
  } cases[] = {
      {"a record with a broken header and a database of another class",
       [](const fs::path& a) {
         // The number of the directory's first sector, far past the end.
         Overwrite(a / "Records/{D1}/r1.vsf", 0x30, "\xF0\xFF\xFF\x7F");
         fs::remove(a / "db/kelo.vdb");
         fs::copy_file(a / "db/kelo.vus", a / "db/kelo.vdb");
         return std::vector<std::pair<std::string, std::string>>{
             {"Records/{D1}/r1.vsf", "its header is damaged"}, {"db/kelo.vdb", "it is no database"}};
       }},
      {"an audit trail with a damaged entry",
       [](const fs::path& a) {
         fs::permissions(a / "kelo.vpl", fs::perms::owner_write, fs::perm_options::add);
         SpoilPropertySet(a / "kelo.vpl", {u"Protocols", u"Protocol00000000"});
         return std::vector<std::pair<std::string, std::string>>{
             {"kelo.vpl", "a property set of \"/Protocols/Protocol00000000\" is damaged"}};
       }},
      {"a user file cut short and a printout that is none",
       [](const fs::path& a) {
         fs::resize_file(a / "db/kelo.vus", fs::file_size(a / "db/kelo.vus") / 2);
         Overwrite(a / "Records/{D1}/r1.pdf", 0, "<html>");
         return std::vector<std::pair<std::string, std::string>>{{"db/kelo.vus", ""},
                                                                 {"Records/{D1}/r1.pdf", "it is no printout"}};
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RestoreProfile profile;
    const fs::path archive = BackUp(profile, true);
    fs::permissions(archive, fs::perms::owner_write, fs::perm_options::add);
    fs::remove(archive / kManifestName);
    profile.WriteDatabase("changed database");
    profile.WriteUsers("changed users");
    profile.CloseAuditTrail();
    const std::vector<std::string> live_trail = AuditLabels(profile.audit_file());
    profile.OpenAuditTrail();
    const auto named = c.spoil(archive);

    std::vector<std::string> messages;
    EXPECT_EQ(Restore(profile, archive, &messages), E_FAIL);
    for (const auto& file_and_reason : named) {
      const std::string refusal = "Cannot restore [" + (archive / file_and_reason.first).string() + "]: ";
      const std::string& reason = file_and_reason.second;
      const bool found = std::any_of(messages.begin(), messages.end(), [&](const std::string& message) {
        return reason.empty() ? message.rfind(refusal, 0) == 0 : message == refusal + reason;
      });
      EXPECT_TRUE(found) << refusal << reason << "\n" << ::testing::PrintToString(messages);
    }
    EXPECT_TRUE(Holds(messages, "Error while restoring")) << ::testing::PrintToString(messages);
    EXPECT_FALSE(Holds(messages, "Successfully restored"));
    EXPECT_EQ(RestoreProfile::Label(profile.database()), "changed database");
    EXPECT_EQ(RestoreProfile::Label(profile.users()), "changed users");
    EXPECT_FALSE(fs::exists(profile.records() / "{D1}/r1.vsf"));
    EXPECT_FALSE(fs::exists(profile.records() / "{D1}/r1.pdf"));
    profile.CloseAuditTrail();
    EXPECT_EQ(AuditLabels(profile.audit_file()), live_trail);
  }
}

// What a restore puts into the profile is the profile's, whatever the
// backup's copies (read only) and whatever mask the process has: the
// owner's alone, and its group's too where the installation shares its
// folders with a group.
TEST(Restore, RestoredFilesHaveTheProfilesModes) {
  const sys::testing::ScopedMask open_mask(022);
  for (const bool shared : {false, true}) {
    SCOPED_TRACE(shared ? "a profile shared with a group" : "a profile of one user");
    RestoreProfile profile;
    const fs::path archive = BackUp(profile, true);
    profile.WriteDatabase("changed database");
    if (shared)
      for (const fs::path& folder : {profile.base().parent_path(), profile.base() / "db", profile.records()})
        fs::permissions(folder, fs::perms(02770));
    ASSERT_EQ(Restore(profile, archive), kDone);
    const mode_t expected = shared ? 0660 : 0600;
    for (const fs::path& file : {profile.records() / "{D1}/r1.vsf", profile.records() / "{D1}/r1.pdf",
                                 profile.database(), profile.users(), profile.audit_file()}) {
      struct stat status {};
      ASSERT_EQ(::stat(file.c_str(), &status), 0) << file;
      EXPECT_EQ(status.st_mode & 07777, expected) << file;
    }
  }
}

// Sets the process's ANSI code page while it lives (a test program has
// the western page unless one is set).
class AnsiCodePage {
 public:
  explicit AnsiCodePage(UINT page) : kept_(GetACP()) { EXPECT_TRUE(text::SetAnsiCodePage(page)); }
  ~AnsiCodePage() { text::SetAnsiCodePage(kept_); }
  AnsiCodePage(const AnsiCodePage&) = delete;
  AnsiCodePage& operator=(const AnsiCodePage&) = delete;

 private:
  UINT kept_;
};

// Under the western page (as a Latin-1 locale or the registry's
// AnsiCodePage sets it), a profile below a name the page holds is backed
// up with its audit trail and comes back whole; one below a name it
// cannot hold is refused by the backup and by the restore, naming the
// path as the page shows it, and nothing is made beside the profile.
TEST(Restore, UnderTheWesternPageAProfileComesBackOnlyWhereThePageHoldsItsName) {
  {
    SCOPED_TRACE("a profile below a name the page holds");
    std::optional<RestoreProfile> made;
    {
      // Made as a UTF-8 installation makes it.
      const AnsiCodePage utf8(CP_UTF8);
      made.emplace("\xC3\x86r\xC3\xB8");  // "Ærø"
      Fill(*made);
    }
    RestoreProfile& profile = *made;
    const AnsiCodePage western(1252);
    ASSERT_EQ(RunBackup(profile, true), kDone);
    const fs::path archive = profile.target() / kArchive;
    EXPECT_EQ(AuditLabels(archive / "kelo.vpl"), (std::vector<std::string>{"at r1", "later", "at the end"}));
    profile.WriteDatabase("changed database");
    EXPECT_EQ(Restore(profile, archive), kDone);
    EXPECT_EQ(Read(profile.records() / "{D1}/r1.vsf"), Read(archive / "Records/{D1}/r1.vsf"));
    EXPECT_EQ(RestoreProfile::Label(profile.database()), "backed-up database");
    // The same backup kept below a name the page cannot hold: each file the
    // restore would open by its ANSI path is named, and nothing changes.
    const fs::path kept = profile.target() / ("\xC5\x81\xC3\xB3" "d\xC5\xBA") / kArchive;  // "Łódź"
    fs::create_directories(kept.parent_path());
    fs::copy(archive, kept, fs::copy_options::recursive);
    profile.WriteDatabase("changed again");
    std::vector<std::string> messages;
    EXPECT_EQ(Restore(profile, kept, &messages), E_FAIL);
    for (std::string& message : messages) message = text::AnsiToUtf8(message);
    for (const char* file : {"db/kelo.vdb", "db/kelo.vus", "db/kelo.vsg", "kelo.vpl"}) {
      // As the page shows the path: "?ód?".
      const fs::path shown = profile.target() / ("?\xC3\xB3" "d?") / kArchive / file;
      const std::string refusal = "Cannot restore [" + shown.string() + "]: the ANSI code page 1252 cannot hold its name";
      EXPECT_TRUE(Holds(messages, refusal)) << refusal << "\n" << ::testing::PrintToString(messages);
    }
    EXPECT_EQ(RestoreProfile::Label(profile.database()), "changed again");
    profile.CloseAuditTrail();
    EXPECT_EQ(AuditLabels(profile.audit_file()),
              (std::vector<std::string>{"before", "at r1", "later", "at the end", "after"}));
    EXPECT_EQ(fs::directory_iterator(profile.folder())->path().filename(), "\xC3\x86r\xC3\xB8");
    EXPECT_EQ(std::distance(fs::directory_iterator(profile.folder()), fs::directory_iterator()), 1);
  }
  {
    SCOPED_TRACE("a profile below a name the page cannot hold");
    std::optional<RestoreProfile> made;
    fs::path archive;
    {
      // Made, and backed up, as a UTF-8 installation does it.
      const AnsiCodePage utf8(CP_UTF8);
      made.emplace("\xC5\x81\xC3\xB3" "d\xC5\xBA");  // "Łódź"
      archive = BackUp(*made, true);
      made->WriteDatabase("changed database");
    }
    RestoreProfile& profile = *made;
    const AnsiCodePage western(1252);
    // As the page shows the path: "?ód?".
    const std::string shown = (profile.folder() / "?\xC3\xB3" "d?" / "audit.vpl").string();
    const std::string reason = "]: the ANSI code page 1252 cannot hold its name";
    std::vector<std::string> messages;
    EXPECT_EQ(RunBackup(profile, false, &messages), E_FAIL);
    for (std::string& message : messages) message = text::AnsiToUtf8(message);
    EXPECT_TRUE(Holds(messages, "Cannot back up [" + shown + reason)) << ::testing::PrintToString(messages);
    EXPECT_FALSE(Holds(messages, "Successfully copied"));
    EXPECT_FALSE(fs::exists(profile.target() / (std::string(kArchive) + ".1")));

    EXPECT_EQ(Restore(profile, archive, &messages), E_FAIL);
    for (std::string& message : messages) message = text::AnsiToUtf8(message);
    EXPECT_TRUE(Holds(messages, "Cannot restore [" + shown + reason)) << ::testing::PrintToString(messages);
    EXPECT_TRUE(Holds(messages, "Error while restoring"));
    EXPECT_FALSE(Holds(messages, "Successfully restored"));
    EXPECT_FALSE(fs::exists(profile.records() / "{D1}/r1.vsf"));
    EXPECT_EQ(std::distance(fs::directory_iterator(profile.folder()), fs::directory_iterator()), 1);
    const AnsiCodePage utf8(CP_UTF8);
    EXPECT_EQ(RestoreProfile::Label(profile.database()), "changed database");
  }
}

// A restore onto a medium that fills up fails, says so, and leaves the
// medium as it found it. The records folder is a small file system of its
// own, mounted for the restoring child alone in namespaces of its own.
TEST(Restore, ARestoreOntoAFullMediumLeavesNothingOfItself) {
  if (RunCommand("unshare -rm true").status != 0)
    return kelo::sys::testing::SkipOrFailWithoutPeer("no user and mount namespace to mount a file system in");
  RestoreProfile profile;
  for (int i = 0; i < 6; ++i)
    profile.AddRecord("{D" + std::to_string(i % 2) + "}/big" + std::to_string(i) + ".vsf", kFrom + kDay + i * 60, 400000);
  const fs::path archive = BackUp(profile, true);
  profile.WriteDatabase("changed database");
  profile.CloseAuditTrail();
  const fs::path records = profile.records();
  fs::create_directories(records);
  const std::string restore = std::string(KELO_BIN_DIR "/backup_child restore ") + Quoted(records.parent_path()) + " " +
                              Quoted(archive);
  const auto run = RunCommand("unshare -rm sh -c \"mount -t tmpfs -o size=1m tmpfs " + Quoted(records) + " && { " +
                              restore + "; echo exit \\$?; find " + Quoted(records) + " -mindepth 1; }\"");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("]: there is no space left on the medium\nError while restoring\n"), std::string::npos)
      << run.output;
  const size_t exit = run.output.find("exit ");
  ASSERT_NE(exit, std::string::npos) << run.output;
  // Nothing listed after the code: the file system holds nothing.
  EXPECT_EQ(run.output.substr(exit), "exit 1\n") << run.output;
  EXPECT_EQ(RestoreProfile::Label(profile.database()), "changed database");
  EXPECT_FALSE(fs::exists(profile.database().string() + ".bku"));
  EXPECT_TRUE(!fs::exists(profile.WorkFolder()) || fs::is_empty(profile.WorkFolder()));
}

// The manifest is what md5sum writes and reads, also for a name that it
// escapes; a text that is not one is refused.
TEST(Restore, AManifestReadsAsMd5sumWritesIt) {
  sys::testing::TempFolder folder("kelo_manifest");
  for (const char* name : {"plain", "back\\slash", "two\nlines"}) std::ofstream(folder.path() / name) << name;
  const auto listed = sys::testing::RunCommand("cd " + sys::testing::Quoted(folder.path()) +
                                               " && printf '%s\\0' * | LC_ALL=C sort -z | xargs -0 md5sum");
  ASSERT_EQ(listed.status, 0) << listed.output;
  const std::string text = "# complete\n" + listed.output;
  bool complete = false;
  ManifestDigests digests;
  ASSERT_TRUE(ParseManifest(text, &complete, &digests)) << text;
  EXPECT_TRUE(complete);
  ASSERT_EQ(digests.size(), 3u);
  for (const auto& [name, digest] : digests) {
    std::vector<unsigned char> own;
    ASSERT_TRUE(HashFile(folder.path() / name, &own)) << name;
    EXPECT_EQ(digest, own) << name;
  }
  EXPECT_EQ(ManifestText(true, digests), text);

  const std::string line = "d41d8cd98f00b204e9800998ecf8427e  a\n";
  for (const std::string& bad : {std::string(), line, "# complete\n" + line.substr(1), "# complete\n" + line + line,
                                 "# complete\n" + line.substr(0, line.size() - 1), "# done\n" + line,
                                 "# complete\n\\" + line.substr(0, line.size() - 1) + "\\x\n"})
    EXPECT_FALSE(ParseManifest(bad, &complete, &digests)) << bad;
}

TEST(Restore, ARecordsPlaceStaysBelowTheRecordsFolder) {
  const struct {
    const char* path;
    const char* place;
  } cases[] = {
      {"/b/kelo.200110/Records/{D1}/r1.vsf", "{D1}/r1.vsf"},
      {"/b/{old}/Records/{D2}/sub/r1.pdf", "{D2}/sub/r1.pdf"},
      {"/b/Records/plain/r1.vsf", ""},
      {"/b/Records/{D1/r1.vsf", ""},
      {"/b/Records/{D1}/../../x.vsf", ""},
      {"/b/Records/{D1}/./x.vsf", ""},
      {"/b/Records/{D1}//x.vsf", "{D1}/x.vsf"},
  };
  for (const auto& c : cases) EXPECT_EQ(RecordPlace(c.path).string(), c.place) << c.path;
}

}  // namespace
}  // namespace kelo::backup
