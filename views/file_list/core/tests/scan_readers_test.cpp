// The scan's readers: every file queued comes back read or not at all (a
// pipe under a record's name among them, refused at once), the queue
// refuses more than it may hold, and a reader that hangs on one file holds
// up only that file.
#include "views/file_list/core/scan_readers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/sys/testing/temp_folder.h"
#include "platform/sys/testing/wait_for.h"
#include "views/file_list/core/record_columns.h"
#include "views/file_list/core/scanner_vsf.h"
#include "views/file_list/core/tests/cache_fixture.h"

namespace kelo::views::file_list {
namespace {

using kelo::sys::testing::TempFolder;
using kelo::sys::testing::WaitFor;

// Reads records, but never finishes reading the one file named, as on a
// share that stopped answering, until released; then gives up on it.
class HangingScanner : public CScannerVsf {
 public:
  HangingScanner(std::string hangs, const std::atomic<bool>* released)
      : hangs_(std::move(hangs)), released_(released) {}
  bool Scan(const std::string& path) override {
    if (path != hangs_) return CScannerVsf::Scan(path);
    while (!released_->load()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return false;
  }

 private:
  const std::string hangs_;
  const std::atomic<bool>* const released_;
};

class ScanReaders : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 0; i < kRecords; ++i) {
      const std::string path = (folder_ / ("r" + std::to_string(i) + ".vsf")).string();
      devices_[path] = "Steri " + std::to_string(i);
      ASSERT_TRUE(testing::WriteSimpleRecord(path, devices_[path], "1", i, 45000.0));
      records_.push_back(path);
    }
  }

  // Queues the file, storing what comes back while the queue is full.
  void Queue(CScanReaders& readers, const std::string& path) {
    ASSERT_TRUE(WaitFor([&] {
      if (readers.TryQueue({path, 7})) return true;
      Collect(readers);
      return false;
    }));
  }
  void Collect(CScanReaders& readers) {
    while (auto read = readers.Take(std::chrono::milliseconds(20))) {
      EXPECT_EQ(read->file.written, 7);
      const ColumnEntry* device = read->values.Find(GetColumnKey(3));
      ASSERT_NE(device, nullptr);
      EXPECT_EQ(device->value, ColumnValue(devices_[read->file.path])) << read->file.path;
      EXPECT_TRUE(read_.insert(read->file.path).second) << read->file.path;
    }
  }

  static constexpr int kRecords = 30;
  TempFolder folder_{"file_list_readers"};
  std::vector<std::string> records_;
  std::map<std::string, std::string> devices_;
  std::set<std::string> read_;
};

TEST_F(ScanReaders, EveryFileComesBackOnceAndTheQueueHoldsOnlyItsShare) {
  CScanReaders readers(FileType::kRecordFiles, 3, nullptr);
  std::ofstream(folder_ / "broken.vsf") << "not a storage";
  Queue(readers, (folder_ / "broken.vsf").string());
  const std::string pipe = (folder_ / "pipe.vsf").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  Queue(readers, pipe);
  for (const std::string& path : records_) {
    Queue(readers, path);
    EXPECT_LE(readers.in_flight(), 3 * CScanReaders::kPerReader);
  }
  ASSERT_TRUE(WaitFor([&] {
    Collect(readers);
    return readers.in_flight() == 0;
  }));
  EXPECT_EQ(read_, std::set<std::string>(records_.begin(), records_.end()));
}

TEST_F(ScanReaders, AReaderThatHangsHoldsUpOnlyItsFileAndAStopDropsTheQueue) {
  const std::string hangs = (folder_ / "hangs.vsf").string();
  std::atomic<bool> stop{false};
  std::atomic<bool> released{false};
  {
    CScanReaders readers([&] { return std::make_unique<HangingScanner>(hangs, &released); }, 2, &stop);
    Queue(readers, hangs);
    for (const std::string& path : records_) Queue(readers, path);
    ASSERT_TRUE(WaitFor([&] {
      Collect(readers);
      return read_.size() == records_.size();
    }));
    EXPECT_EQ(readers.in_flight(), 1);

    // A stop: what is queued goes, nothing more is taken.
    Queue(readers, records_[0]);
    stop = true;
    EXPECT_FALSE(readers.TryQueue({records_[1], 7}));
    released = true;
    ASSERT_TRUE(WaitFor([&] {
      readers.Take(std::chrono::milliseconds(20));
      return readers.in_flight() == 0;
    }));
  }
}

}  // namespace
}  // namespace kelo::views::file_list
