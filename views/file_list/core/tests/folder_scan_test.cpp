#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>

#include "platform/oleaut/date.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"
#include "views/file_list/core/cache_location.h"
#include "views/file_list/core/cache_reader.h"
#include "views/file_list/core/file_searcher.h"
#include "views/file_list/core/record_columns.h"
#include "views/file_list/core/tests/cache_fixture.h"

namespace kelo::views::file_list {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::TempFolder;
using kelo::sys::testing::WaitFor;
using testing::RecordProperty;

struct Counter : CacheListener {
  std::atomic<int> changes{0};
  void OnCacheChanged() override { ++changes; }
};

double Date(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  oleaut::DateParts parts;
  parts.year = y, parts.month = mo, parts.day = d, parts.hour = h, parts.minute = mi, parts.second = s;
  double date = 0;
  oleaut::DateFromParts(parts, &date);
  return date;
}

class FolderScan : public ::testing::Test {
 protected:
  // One whole scan; true when it ended in time.
  bool Scan(FileType mode, std::shared_ptr<Counter> listener = nullptr) {
    auto searcher = std::make_shared<CFileSearcher>();
    if (listener) searcher->SetListener(listener);
    searcher->SetMode(mode);
    const char* name = mode == FileType::kPdfDocuments ? kPdfCacheName : kRecordCacheName;
    if (!searcher->Start(folder_.path().string(), name, nullptr)) return false;
    return searcher->WaitFinished(kelo::sys::testing::kEventBound);
  }

  std::vector<std::string> Files(const char* name = kRecordCacheName) {
    CCacheReader reader;
    reader.SetDatabaseFile(JoinCachePath(folder_.path().string(), name));
    EXPECT_TRUE(reader.Open());
    auto query = reader.database().Prepare("SELECT File FROM List ORDER BY File");
    std::vector<std::string> files;
    while (query && query->Step() == Statement::StepResult::kRow) files.push_back(query->ColumnText(0));
    return files;
  }

  TempFolder folder_{"file_list_scan"};
};

TEST_F(FolderScan, RecordsInNestedFoldersAreListedAndGoneOnesDropped) {
  fs::create_directories(folder_ / "2023/02");
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "2023/02/One.vsf", "Steri 1", "10", 12, Date(2023, 2, 1, 8),
                                         "anna", 1));
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "2023/Two.VSF", "Steri 2", "9", 9, Date(2023, 2, 2)));
  std::ofstream(folder_ / "2023/notes.txt") << "not a record";
  std::ofstream(folder_ / "broken.vsf") << "not a storage";
  auto listener = std::make_shared<Counter>();
  ASSERT_TRUE(Scan(FileType::kRecordFiles, listener));
  EXPECT_GE(listener->changes, 1);
  const std::string root = folder_.path().string();
  EXPECT_EQ(Files(), (std::vector<std::string>{root + "/2023/02/One.vsf", root + "/2023/Two.VSF"}));

  CCacheReader reader;
  reader.SetDatabaseFile(JoinCachePath(root, kRecordCacheName));
  ASSERT_TRUE(reader.Open());
  EXPECT_EQ(reader.GetValue(root + "/2023/02/One.vsf", GetColumnKey(3)), "Steri 1");
  EXPECT_EQ(reader.GetValue(root + "/2023/02/One.vsf", GetColumnKey(5)), "01.02.2023 08:00:00");
  EXPECT_FALSE(reader.GetColumns()->Sort(-1));
  EXPECT_EQ(reader.GetList()->GetValue(root + "/2023/02/One.vsf", GetColumnKey(10)), ColumnValue(std::int64_t{12}));
  EXPECT_EQ(reader.GetList()->GetValue(root + "/2023/02/One.vsf", GetColumnKey(8)), ColumnValue(std::string("10")));
  reader.Close();

  fs::remove(folder_ / "2023/Two.VSF");
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  EXPECT_EQ(Files(), (std::vector<std::string>{root + "/2023/02/One.vsf"}));
}

TEST_F(FolderScan, AChangedRecordIsReadAgainLinksToFilesCountButNotFolderLinksOrPipes) {
  TempFolder outside{"file_list_outside"};
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "a.vsf", "Steri 1", "1", 1, Date(2023, 2, 1)));
  ASSERT_TRUE(testing::WriteSimpleRecord(outside / "linked.vsf", "Steri 2", "2", 2, Date(2023, 2, 2)));
  fs::create_directories(outside / "deeper");
  ASSERT_TRUE(testing::WriteSimpleRecord(outside / "deeper/hidden.vsf", "Steri 3", "3", 3, Date(2023, 2, 3)));
  fs::create_symlink(outside / "linked.vsf", folder_ / "link.vsf");
  fs::create_directory_symlink(outside / "deeper", folder_ / "folder_link");
  ASSERT_EQ(::mkfifo((folder_ / "pipe.vsf").c_str(), 0600), 0);
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  const std::string root = folder_.path().string();
  EXPECT_EQ(Files(), (std::vector<std::string>{root + "/a.vsf", root + "/link.vsf"}));

  // A record written again later is read again; an unchanged one keeps its row.
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "a.vsf", "Steri 9", "1", 1, Date(2023, 2, 1)));
  fs::last_write_time(folder_ / "a.vsf", fs::last_write_time(folder_ / "a.vsf") + std::chrono::seconds(5));
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  CCacheReader reader;
  reader.SetDatabaseFile(JoinCachePath(root, kRecordCacheName));
  ASSERT_TRUE(reader.Open());
  EXPECT_EQ(reader.GetValue(root + "/a.vsf", GetColumnKey(3)), "Steri 9");
  EXPECT_EQ(reader.GetValue(root + "/link.vsf", GetColumnKey(3)), "Steri 2");
}

TEST_F(FolderScan, UserFieldsShareAColumnByNameAndHiddenOnesGetNone) {
  for (const char* name : {"a.vsf", "b.vsf"}) {
    ASSERT_TRUE(testing::WriteRecordFile(
        folder_ / name, {
                            {section::kDeviceInformation, 4, "Device", display_type::kText, name},
                            {section::kUserFields, 0, "Ward", display_type::kText, std::string("W-") + name},
                            {section::kUserFields, 0, "Secret", display_type::kText, "x", 0, false, 1},
                            {section::kRoutineTest, 0, "Leak", display_type::kText, "ok"},
                        }));
  }
  ASSERT_TRUE(Scan(FileType::kRecordFiles));
  CCacheReader reader;
  reader.SetDatabaseFile(JoinCachePath(folder_.path().string(), kRecordCacheName));
  ASSERT_TRUE(reader.Open());
  const std::string ward = MakeNamedColumnKey(section::kUserFields, "Ward");
  EXPECT_EQ(reader.GetValue(folder_.path().string() + "/b.vsf", ward), "W-b.vsf");
  EXPECT_TRUE(reader.GetColumns()->GetLabel(MakeNamedColumnKey(section::kUserFields, "Secret")).empty());
  // Routine-test columns are there, hidden.
  const std::string leak = MakeNamedColumnKey(section::kRoutineTest, "Leak");
  EXPECT_EQ(reader.GetColumns()->GetLabel(leak), "Leak");
  EXPECT_EQ(reader.GetColumns()->GetVisibleIndex(leak), -1);
}

TEST_F(FolderScan, AnEmptyFolderStillTellsAndAGoneListenerIsNotCalled) {
  auto listener = std::make_shared<Counter>();
  ASSERT_TRUE(Scan(FileType::kRecordFiles, listener));
  EXPECT_GE(listener->changes, 1);
  std::weak_ptr<Counter> gone;
  {
    auto searcher = std::make_shared<CFileSearcher>();
    auto short_lived = std::make_shared<Counter>();
    gone = short_lived;
    searcher->SetListener(short_lived);
    searcher->SetMode(FileType::kRecordFiles);
    short_lived.reset();
    ASSERT_TRUE(searcher->Start(folder_.path().string(), kRecordCacheName, nullptr));
    EXPECT_TRUE(searcher->WaitFinished(kelo::sys::testing::kEventBound));
  }
  EXPECT_TRUE(gone.expired());
}

TEST_F(FolderScan, ANewScanWaitsForTheOldOneWithoutBlockingTheCaller) {
  for (int i = 0; i < 20; ++i)
    ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / ("r" + std::to_string(i) + ".vsf"), "S", "1", i, Date(2023, 1, 1)));
  auto first = std::make_shared<CFileSearcher>();
  first->SetMode(FileType::kRecordFiles);
  ASSERT_TRUE(first->Start(folder_.path().string(), kRecordCacheName, nullptr));
  auto second = std::make_shared<CFileSearcher>();
  second->SetMode(FileType::kRecordFiles);
  ASSERT_TRUE(second->Start(folder_.path().string(), kRecordCacheName, first));
  EXPECT_FALSE(second->Start(folder_.path().string(), kRecordCacheName, nullptr));
  first.reset();  // the caller lets go; the threads finish on their own
  ASSERT_TRUE(second->WaitFinished(kelo::sys::testing::kEventBound));
  EXPECT_EQ(Files().size(), 20u);
}

TEST_F(FolderScan, PdfModeReadsOnlyDocuments) {
  ASSERT_TRUE(testing::WriteSimpleRecord(folder_ / "r.vsf", "S", "1", 1, Date(2023, 1, 1)));
  std::ofstream(folder_ / "X.PDF") << "%PDF-1.4\nnot much\n";
  ASSERT_TRUE(Scan(FileType::kPdfDocuments));
  EXPECT_TRUE(Files(kPdfCacheName).empty());
  EXPECT_FALSE(fs::exists(folder_ / kRecordCacheName));
}

}  // namespace
}  // namespace kelo::views::file_list
