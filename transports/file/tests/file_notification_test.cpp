/*
 * Runs folder watching on a worker thread against real folders and checks which files are picked
 * up, when, and in what order. The test thread changes the folder, the worker notices and passes
 * the files to an erasing handler, and the results come back through a locked transcript and an
 * atomic link state. Since the worker runs at its own pace, tests wait for an expected text or
 * state and then compare. The drive test at the end needs no thread: it rewrites a mount table and
 * calls Refresh itself.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "transports/file/drive_watcher.h"
#include "transports/file/file_notification.h"
#include "platform/sys/events.h"
#include "platform/sys/kernel_object.h"
#include "transports/file/tests/test_support.h"
#include "platform/sys/testing/wait_for.h"

namespace kelo::commfile {

using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

namespace {

using namespace std::chrono_literals;
using testing::Exists;
using testing::TempFolder;
using testing::WriteFile;

// Records every delivery under a lock: the watching runs on its own thread.
class LockedHost : public testing::RecordingHost {
 public:
  bool DeliverData(const BYTE* bytes, size_t n) override {
    std::lock_guard<std::mutex> hold(lock);
    return RecordingHost::DeliverData(bytes, n);
  }
  bool RequestEndOfFile() override {
    std::lock_guard<std::mutex> hold(lock);
    return RecordingHost::RequestEndOfFile();
  }
  // The mutex is not recursive, so none of the methods that take it may call another of them while
  // holding it.
  std::string Text() {
    std::lock_guard<std::mutex> hold(lock);
    return Transcript();
  }
  std::mutex lock;
};

// Keeps only the latest state, so a short-lived one in between can go unseen. It is atomic because
// the test reads it while the worker runs.
class LinkStates : public CLinkStateSink {
 public:
  void SetLinkState(DWORD state) override { last = state; }
  std::atomic<DWORD> last{0};
};

// Runs a watching object on a thread of its own, as the transport's worker.
class WatchedFolder {
 public:
  explicit WatchedFolder(FileParameterValues values) : stop(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
    handler = MakeManaged<CFileHandlerErasable>(&host, stop);
    handler->SetParameterValues(values);
    handler->SetReader(new CFileReaderExclusive);
    notification = CreateFileNotification(values);
    notification->SetDelays(100, 30000);
    // A failed Init is recorded but does not stop the constructor, as gtest's fatal assertions
    // cannot be used in one. The thread starts last, when handler, reader and notification are in
    // place.
    EXPECT_TRUE(notification->Init(&link, stop, values, handler));
    worker = std::thread([this] { notification->Run(); });
  }
  // The order matters. The event makes Run return, and join waits for that; only then are the
  // objects the worker used released, and the handle they were given is closed last.
  ~WatchedFolder() {
    SetEvent(stop);
    worker.join();
    notification = nullptr;
    handler = nullptr;
    CloseHandle(stop);
  }
  // Waits until the transcript reaches the text (or the bound passed).
  std::string WaitFor(const std::string& expected) {
    // The outcome of the wait is ignored on purpose: after a timeout the caller's comparison shows
    // what did arrive.
    kelo::sys::testing::WaitFor([&] { return host.Text() == expected; });
    return host.Text();
  }

  LockedHost host;
  LinkStates link;
  HANDLE stop;
  CManagedObjectPtr<CFileHandlerErasable> handler;
  CManagedObjectPtr<CFileNotification> notification;
  std::thread worker;
};

FileParameterValues Watching(const std::string& path, DWORD strategy = 0) {
  FileParameterValues values;
  values.type = cftFolder;
  values.mainPath = path;
  values.strategy = strategy;
  return values;
}

TEST(FileNotificationTest, FilesThatAppearAreReadOnceAndDeleted) {
  TempFolder outside;
  TempFolder place;
  WriteFile(place / "first.txt", "1");
  WriteFile(outside / "secret.txt", "secret");
  // Following either link would deliver "secret" or delete a file outside the watched folder.
  ASSERT_EQ(::symlink((outside / "secret.txt").c_str(), (place / "link.txt").c_str()), 0);
  ASSERT_EQ(::symlink(outside.Path().c_str(), (place / "linkdir").c_str()), 0);
  ::mkdir((place / "sub").c_str(), 0777);
  WriteFile(place / "sub/inner.txt", "inner");

  // Everything above exists before the watching starts, so first.txt has to be found by a scan,
  // not by a change event.
  WatchedFolder watched(Watching(place.Path()));
  EXPECT_EQ(watched.WaitFor("1<EOF>"), "1<EOF>");
  // State 3 goes with a folder that is being watched; the test for the missing folder sees 2 until
  // the folder appears.
  EXPECT_EQ(watched.link.last, 3u);

  // Written slowly while held open: taken once, whole, after the writer closes.
  std::string slow = place / "slow.txt";
  int writer = ::open(slow.c_str(), O_WRONLY | O_CREAT, 0644);
  // The pauses give the worker time to come across the half-written file. Had it taken a part, the
  // unchanged transcript checked after the loop would show it.
  for (const char* part : {"ab", "cd", "ef"}) {
    ASSERT_EQ(::write(writer, part, 2), 2);
    std::this_thread::sleep_for(150ms);
  }
  EXPECT_EQ(watched.host.Text(), "1<EOF>");
  ::close(writer);
  EXPECT_EQ(watched.WaitFor("1<EOF>abcdef<EOF>"), "1<EOF>abcdef<EOF>");

  EXPECT_FALSE(Exists(place / "first.txt"));
  EXPECT_FALSE(Exists(slow));
  EXPECT_TRUE(Exists(place / "link.txt")) << "links are never taken";
  EXPECT_EQ(testing::ReadFile(outside / "secret.txt"), "secret");
  EXPECT_TRUE(Exists(place / "sub/inner.txt")) << "no subfolders without the recursive strategy";
}

TEST(FileNotificationTest, RecursiveScanStartsAtTheFirstDepthAndTakesCompanions) {
  TempFolder place;
  ::mkdir((place / "sub").c_str(), 0777);
  WriteFile(place / "top.dat", "top");
  WriteFile(place / "sub/cycle.dat", "D");
  WriteFile(place / "sub/cycle.log", "L");
  FileParameterValues values = Watching(place.Path(), cfsRecursive);
  // The main folder is depth 0 and sub is depth 1, so top.dat fits the mask but stays where it is.
  values.dirDepthBegin = 1;
  // The upper-case mask has to match the lower-case cycle.dat, so letter case does not count.
  values.mask = "*.DAT";
  // cycle.log does not fit the mask. It is taken because it shares its name with cycle.dat and its
  // extension is in the list, and it follows in list order: "D" before "L".
  values.satellites = ".dat\t.log";
  WatchedFolder watched(values);
  EXPECT_EQ(watched.WaitFor("D<EOF>L<EOF>"), "D<EOF>L<EOF>");
  EXPECT_TRUE(Exists(place / "top.dat"));
}

TEST(FileNotificationTest, MissingFolderIsNotWatchedUntilItExists) {
  TempFolder place;
  for (DWORD strategy : {DWORD{0}, DWORD{cfsNoNotification}}) {
    // The strategy number is part of the name, so the second round also starts without its folder.
    std::string later = place / ("later" + std::to_string(strategy));
    WatchedFolder watched(Watching(later, strategy));
    // Waiting for state 2 before creating the folder makes sure that the worker really met its
    // absence first.
    EXPECT_TRUE(kelo::sys::testing::WaitFor([&] { return watched.link.last == 2u; })) << watched.link.last.load();
    ::mkdir(later.c_str(), 0777);
    WriteFile(later + "/a.txt", "a");
    EXPECT_EQ(watched.WaitFor("a<EOF>"), "a<EOF>");
    EXPECT_EQ(watched.link.last, 3u);
  }
}

TEST(DriveWatcherTest, ArrivedLocalDrivesAreScannedAtTheMainPath) {
  TempFolder place;
  std::string table = place / "mounts";
  WriteFile(table, "/dev/sda1 / ext4 rw 0 0\nproc /proc proc rw 0 0\n");
  CDriveWatcher drives(table);
  ASSERT_TRUE(drives.Open());
  EXPECT_FALSE(drives.Refresh()) << "drives present at the start do not count";
  // Mount tables write a space as the octal code \040, so the mount point has to be decoded to
  // "USB STICK". The share is just as new as the stick but is a network mount.
  WriteFile(table,
            "/dev/sda1 / ext4 rw 0 0\n/dev/sdb1 /media/u/USB\\040STICK vfat rw 0 0\n"
            "//srv/share /mnt/share cifs rw 0 0\n");
  EXPECT_TRUE(drives.Refresh());
  EXPECT_EQ(drives.PopDrive(), "/media/u/USB STICK");
  EXPECT_EQ(drives.PopDrive(), "") << "a network drive is not one";

  // A drive prefix, "?:" included, is replaced by the mount point and backslashes become slashes,
  // while letter case stays. An empty main path gives the mount point itself without a trailing
  // slash.
  struct Case {
    const char* mainPath;
    const char* expected;
  } cases[] = {{"A:\\PROT", "/media/u/USB STICK/PROT"},
               {"a:/prot/sub", "/media/u/USB STICK/prot/sub"},
               {"PROT", "/media/u/USB STICK/PROT"},
               {"?:\\Kelo", "/media/u/USB STICK/Kelo"},
               {"", "/media/u/USB STICK"}};
  for (const Case& c : cases) EXPECT_EQ(PathOnDrive("/media/u/USB STICK", c.mainPath), c.expected);
}

}  // namespace
}  // namespace kelo::commfile
