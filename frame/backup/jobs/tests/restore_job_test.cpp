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
#include <random>
#include <string>
#include <vector>

#include "frame/backup/jobs/backup_manifest.h"
#include "frame/backup/jobs/folder_backup_job.h"
#include "frame/backup/jobs/tests/backup_profile.h"
#include "platform/sys/testing/skip_without_peer.h"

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

using testing::Read;

// A profile whose settings file holds its device counter as text.
class RestoreProfile : public Profile, public IRestoreData {
 public:
  RestoreProfile() {
    WriteDatabase("backed-up database");
    WriteUsers("backed-up users");
    Write(base() / "db" / "kelo.vsg", "7");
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
    const std::string text = Read(settings_file);
    if (text.empty()) return false;
    *counter = std::stol(text);
    return true;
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

// The profile's records of the range and its audit trail, backed up to a
// folder (and removed from the profile with remove); the archive.
fs::path BackUp(RestoreProfile& profile, bool remove) {
  profile.AddRecord("{D1}/r1.vsf", kFrom + kDay);
  profile.AddRecord("{D1}/r1.pdf", kFrom + kDay);
  profile.WriteAuditTrail({{kFrom - kDay, "before"}, {kFrom + kDay, "at r1"}, {kFrom + 2 * kDay, "later"},
                           {kTo, "at the end"}, {kTo + 1, "after"}});
  profile.may_remove = true;
  CRazuExecuteFolder job(profile);
  job.SetTimeRange(kFrom, kTo);
  job.SetSourceFolder(profile.records().c_str());
  job.SetTargetFolder(profile.target().string());
  job.SetOptions(remove ? CRazuExecute::kOptionCleanup : 0);
  StartIdle(job);
  EXPECT_EQ(RunOnce(job), kDone);
  return profile.target() / kArchive;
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

HRESULT Restore(RestoreProfile& profile, const fs::path& folder) {
  CRazuExecuteRestore job(profile);
  job.SetSourceFolder(folder.c_str());
  StartIdle(job);
  return RunOnce(job);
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
