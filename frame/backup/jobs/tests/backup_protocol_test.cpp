// The audit-trail excerpt and trim over a real audit file read and written
// through the real audit-trail engine.
#include "frame/backup/jobs/backup_protocol.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engines/protocol/com_engine_protocol.h"
#include "engines/protocol/protocol_texts.h"
#include "platform/com/com_object.h"

using kelo::store::CKeloStoreFileProtocol;
using kelo::store::CKeloStoreProtocol;
using kelo::store::CKeloStoreProtocols;

using kelo::protocol::CComEngineProtocol;
using kelo::protocol::IEngineProtocol;

namespace kelo::backup {

using kelo::storage::smfSingleReader;
using kelo::storage::smfStraight;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

namespace fs = std::filesystem;

// The tests put each entry at its own hour of one fixed day, so a plain list of hours is enough to
// tell which entries a file holds.
COleDateTime At(int hour) { return COleDateTime(2024, 3, 31, hour, 0, 0); }

// Fills the job parameter of ExportUntil and Trim; it overrides nothing, so those calls see the
// plain behaviour of the base class.
class IdleJob : public CRazuExecute {};

// Gives each test its own folder, with the live file at the top and the excerpts in a subfolder,
// so that counting the files in temp_ never counts the live file or its safety copy.
class BackupProtocolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kelo::protocol::InstallProtocolStoreManager();
    // mkdtemp writes the final name over the six X characters, so this has to be a writable array
    // and not a pointer to the literal.
    char pattern[] = "/tmp/kelo_backup_protocol_XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    dir_ = pattern;
    live_ = dir_ / "audit.vpl";
    temp_ = dir_ / "temp";
    fs::create_directories(temp_);
  }
  void TearDown() override {
    // The protocol object was built on the engine, so it is let go first, and both are let go
    // before the folder with their files is deleted.
    protocol_ = nullptr;
    engine_ = nullptr;
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // The live file with one entry per hour, opened in the engine.
  void WriteLive(const std::vector<int>& hours) {
    {
      // The surrounding block drops file and list before the engine opens the same path below.
      CManagedObjectPtr<CKeloStoreFileProtocol> file = OpenProtocolFile(live_.string(), smfStraight, true);
      ASSERT_NE(file, nullptr);
      CManagedObjectPtr<CKeloStoreProtocols> list = file->GetProtocols(true, false);
      ASSERT_NE(list, nullptr);
      for (int hour : hours) {
        CManagedObjectPtr<CKeloStoreProtocol> entry = list->AddEntry(false);
        ASSERT_NE(entry, nullptr);
        ASSERT_TRUE(entry->SetDate(At(hour), false));
        ASSERT_TRUE(entry->SetDescription(("at " + std::to_string(hour)).c_str(), false));
        // Commits run from the inside out: each entry, then the list, then the file.
        ASSERT_TRUE(entry->Commit());
      }
      ASSERT_TRUE(list->Commit());
      ASSERT_TRUE(file->Commit());
    }
    engine_ = MakeComObject<CComEngineProtocol>();
    ASSERT_EQ(engine_->Open(CComVariant(live_.c_str())), S_OK);
    // The object under test works on the same engine that LiveHours reads, so a test sees the
    // effect of Trim without opening the live file again.
    protocol_ = MakeManaged<CRazuProtocol>(CComPtr<IEngineProtocol>(engine_.Get()), live_, temp_);
  }

  static std::vector<int> HoursIn(const CKeloStoreFileProtocol& file) {
    std::vector<int> hours;
    CManagedObjectPtr<CKeloStoreProtocols> list = const_cast<CKeloStoreFileProtocol&>(file).GetProtocols(false, false);
    if (list == nullptr) return hours;
    for (ULONG i = 0; i < list->GetEntryCount(); ++i)
      if (CManagedObjectPtr<CKeloStoreProtocol> entry = list->GetEntry(i)) hours.push_back(entry->GetDate().GetHour());
    return hours;
  }
  // A file that cannot be opened gives the same empty list as one without entries; the tests
  // therefore compare with lists that are not empty, which also proves that the file opened.
  static std::vector<int> HoursInFile(const fs::path& path) {
    CManagedObjectPtr<CKeloStoreFileProtocol> file = OpenProtocolFile(path.string(), smfSingleReader, false);
    return file == nullptr ? std::vector<int>{} : HoursIn(*file);
  }
  // The live entries as the engine reads them.
  std::vector<int> LiveHours() {
    // A failed call shortens the answer instead of stopping the test, and the comparison with the
    // expected hours then fails.
    std::vector<int> hours;
    ULONG count = 0;
    if (FAILED(engine_->GetEntryCount(&count))) return hours;
    for (ULONG i = 0; i < count; ++i) {
      CComPtr<IDispatch> storage;
      if (FAILED(engine_->GetEntry(i, &storage)) || storage == nullptr) continue;
      hours.push_back(CKeloStoreProtocol(CKeloStorage(storage.Get())).GetDate().GetHour());
    }
    return hours;
  }
  // Directory order is unspecified, so the tests use only the number of these files.
  std::vector<fs::path> TempFiles() {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(temp_)) files.push_back(entry.path());
    return files;
  }

  fs::path dir_, live_, temp_;
  CComPtr<CComEngineProtocol> engine_;
  CManagedObjectPtr<CRazuProtocol> protocol_;
  IdleJob job_;
};

TEST_F(BackupProtocolTest, NothingAfterTheStartDateExportsAndTrimsNothing) {
  WriteLive({8, 9});
  ASSERT_TRUE(protocol_->Init(At(10)));
  EXPECT_TRUE(protocol_->ExportUntil(At(23), job_));
  EXPECT_EQ(protocol_->TakeExportFile(), "");
  EXPECT_TRUE(TempFiles().empty());
  // Trim answers true although there is nothing to do: false is kept for a trim that was tried and
  // failed.
  EXPECT_TRUE(protocol_->Trim((temp_ / "any.vpl").string(), job_));
  EXPECT_EQ(LiveHours(), (std::vector<int>{8, 9}));
  EXPECT_FALSE(fs::exists(live_.string() + ".sav"));
}

// Each file taken holds the whole excerpt so far; the two files are written in turn.
TEST_F(BackupProtocolTest, EachExcerptEndsWithTheEntryAtItsRecordsDate) {
  // Both bounds are inclusive: the start at 9 drops only the entry at 8, and the last step, at 12,
  // drops only the one at 13.
  WriteLive({8, 9, 10, 11, 12, 13});
  ASSERT_TRUE(protocol_->Init(At(9)));
  const struct {
    int record_hour;
    std::vector<int> excerpt;
  } cases[] = {{10, {9, 10}}, {11, {9, 10, 11}}, {12, {9, 10, 11, 12}}};
  std::vector<std::string> files;
  for (const auto& step : cases) {
    SCOPED_TRACE(step.record_hour);
    ASSERT_TRUE(protocol_->ExportUntil(At(step.record_hour), job_));
    files.push_back(protocol_->TakeExportFile());
    // The excerpt is read inside the loop because the third export writes over the file of the
    // first.
    EXPECT_EQ(HoursInFile(files.back()), step.excerpt);
  }
  EXPECT_NE(files[0], files[1]);
  EXPECT_EQ(files[0], files[2]);
}

TEST_F(BackupProtocolTest, TrimKeepsWhatWasNotExportedAndTheOldFileAsSafetyCopy) {
  WriteLive({8, 9, 10, 11, 12});
  ASSERT_TRUE(protocol_->Init(At(9)));
  ASSERT_TRUE(protocol_->ExportUntil(At(11), job_));
  const std::string exported = protocol_->TakeExportFile();
  ASSERT_TRUE(protocol_->Trim(exported, job_));
  // The entry at 8 lies before the start date and the one at 12 after the export, so neither is in
  // the excerpt and both stay.
  EXPECT_EQ(LiveHours(), (std::vector<int>{8, 12}));
  EXPECT_EQ(HoursInFile(live_.string() + ".sav"), (std::vector<int>{8, 9, 10, 11, 12}));
}

TEST_F(BackupProtocolTest, TrimOfAPathOfNeitherBufferChangesNothing) {
  WriteLive({8, 9, 10});
  ASSERT_TRUE(protocol_->Init(At(9)));
  ASSERT_TRUE(protocol_->ExportUntil(At(10), job_));
  const std::string exported = protocol_->TakeExportFile();
  // The first path only begins like the exported one and the last is the bare name of the live
  // file, so a match on part of a path would show up here.
  for (const std::string& other : {exported + "x", (dir_ / "elsewhere.vpl").string(), std::string("audit.vpl")}) {
    SCOPED_TRACE(other);
    EXPECT_TRUE(protocol_->Trim(other, job_));
    EXPECT_EQ(LiveHours(), (std::vector<int>{8, 9, 10}));
    EXPECT_FALSE(fs::exists(live_.string() + ".sav"));
  }
}

TEST_F(BackupProtocolTest, WhenTheLiveFileCannotBecomeTheSafetyCopyItStaysAndTheNewFileIsLeft) {
  WriteLive({8, 9, 10});
  ASSERT_TRUE(protocol_->Init(At(9)));
  ASSERT_TRUE(protocol_->ExportUntil(At(9), job_));
  const std::string exported = protocol_->TakeExportFile();
  // A folder that is not empty can neither be removed nor replaced by a file.
  const fs::path blocker = live_.string() + ".sav";
  fs::create_directories(blocker / "kept");
  // Counted after the export, so the one file more below is the one Trim wrote before the live
  // file could not be moved.
  const size_t before = TempFiles().size();
  EXPECT_FALSE(protocol_->Trim(exported, job_));
  EXPECT_EQ(LiveHours(), (std::vector<int>{8, 9, 10}));
  EXPECT_EQ(TempFiles().size(), before + 1);
  EXPECT_TRUE(fs::is_directory(blocker / "kept"));
}

}  // namespace
}  // namespace kelo::backup
