// A staged stream reads its file when it is read, from where its position
// is, and fails (never blocks) on what is no readable regular file.
#include "frame/backup/staging/file_stream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "frame/backup/staging/folder_storage.h"
#include "frame/backup/staging/tests/staging_fixture.h"
#include "platform/stg/memory_stream.h"
#include "platform/stg/testing/stream_stub.h"
#include "platform/sys/clock.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::backup {
namespace {

namespace fs = std::filesystem;
using kelo::sys::testing::TempFolder;
using testing::PathOf;
using testing::TakeName;
using testing::WriteFile;

std::string Digits(std::size_t count) {
  std::string bytes(count, 0);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>('0' + i % 10);
  return bytes;
}

LARGE_INTEGER Move(LONGLONG distance) {
  LARGE_INTEGER move;
  move.QuadPart = distance;
  return move;
}

ULARGE_INTEGER Bytes(ULONGLONG count) {
  ULARGE_INTEGER bytes;
  bytes.QuadPart = count;
  return bytes;
}

ULONGLONG PositionOf(IStream* stream) {
  ULARGE_INTEGER position{};
  EXPECT_EQ(stream->Seek(Move(0), STREAM_SEEK_CUR, &position), S_OK);
  return position.QuadPart;
}

// A target with room for a number of bytes in all: a write beyond it takes
// what still fits, or is refused whole.
class CappedStream : public ComObject<kelo::stg::testing::CStreamStub> {
 public:
  enum class WhenFull { kTakesWhatFits, kRefuses };
  CappedStream(ULONG room, WhenFull when_full) : room_(room), when_full_(when_full) {}

  const std::string& bytes() const { return bytes_; }

  HRESULT Write(const void* pv, ULONG cb, ULONG* written) override {
    const ULONG fits = std::min<ULONG>(cb, room_ - static_cast<ULONG>(bytes_.size()));
    if (written) *written = 0;
    if (fits < cb && when_full_ == WhenFull::kRefuses) return STG_E_MEDIUMFULL;
    bytes_.append(static_cast<const char*>(pv), fits);
    if (written) *written = fits;
    return S_OK;
  }

 private:
  ULONG room_;
  WhenFull when_full_;
  std::string bytes_;
};

TEST(FileStream, ReadsFromItsPositionAndMovesByWhatItRead) {
  TempFolder folder{"file_stream"};
  WriteFile(folder / "f.bin", Digits(10));
  CComPtr<CFileStream> stream = MakeComObject<CFileStream>(folder / "f.bin");
  char buffer[8] = {};
  ULONG read = 99;
  ASSERT_EQ(stream->Read(buffer, 4, &read), S_OK);
  EXPECT_EQ(std::string(buffer, read), "0123");
  ASSERT_EQ(stream->Read(buffer, 8, &read), S_OK);
  EXPECT_EQ(std::string(buffer, read), "456789");
  ASSERT_EQ(stream->Read(buffer, 8, &read), S_OK);
  EXPECT_EQ(read, 0u);
  EXPECT_EQ(PositionOf(stream), 10u);
  EXPECT_EQ(stream->Read(nullptr, 1, &read), E_POINTER);
}

std::size_t OpenDescriptors() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// A reader of a tree of thousands of streams reads them one after the
// other: the file stays open only while its stream is being read through.
TEST(FileStream, AFileStaysOpenOnlyUntilItsReadsReachTheEnd) {
  TempFolder folder{"file_stream"};
  WriteFile(folder / "f.bin", Digits(10));
  const std::size_t before = OpenDescriptors();
  char buffer[16] = {};
  ULONG read = 0;
  {
    CComPtr<CFileStream> stream = MakeComObject<CFileStream>(folder / "f.bin");
    ASSERT_EQ(stream->Read(buffer, 4, &read), S_OK);
    EXPECT_EQ(OpenDescriptors(), before + 1) << "a read part way keeps the file for the next";
    ASSERT_EQ(stream->Read(buffer, 6, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "456789");
    EXPECT_EQ(OpenDescriptors(), before) << "a read that reaches the end lets the file go";
    ASSERT_EQ(stream->Read(buffer, 4, &read), S_OK);
    EXPECT_EQ(read, 0u);
    EXPECT_EQ(OpenDescriptors(), before);
    ASSERT_EQ(stream->Seek(Move(8), STREAM_SEEK_SET, nullptr), S_OK);
    ASSERT_EQ(stream->Read(buffer, 16, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "89");
    EXPECT_EQ(OpenDescriptors(), before) << "a short read lets the file go";
    ASSERT_EQ(stream->Seek(Move(0), STREAM_SEEK_SET, nullptr), S_OK);
    ASSERT_EQ(stream->Read(buffer, 1, &read), S_OK);
    EXPECT_EQ(OpenDescriptors(), before + 1);
  }
  EXPECT_EQ(OpenDescriptors(), before) << "the release closes a file read part way";
}

TEST(FileStream, SeeksFromEachOriginAndRefusesOthers) {
  TempFolder folder{"file_stream"};
  WriteFile(folder / "f.bin", Digits(10));
  struct Case {
    const char* what;
    DWORD origin;
    LONGLONG move;
    HRESULT result;
    ULONGLONG position;  // after the seek; the stream starts at 4
  };
  const Case cases[] = {
      {"set", STREAM_SEEK_SET, 2, S_OK, 2},
      {"current", STREAM_SEEK_CUR, 3, S_OK, 7},
      {"end", STREAM_SEEK_END, -1, S_OK, 9},
      {"past the end", STREAM_SEEK_END, 5, S_OK, 15},
      {"origin 3", 3, 0, STG_E_INVALIDFUNCTION, 4},
      {"before the start", STREAM_SEEK_CUR, -5, E_FAIL, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<CFileStream> stream = MakeComObject<CFileStream>(folder / "f.bin");
    ASSERT_EQ(stream->Seek(Move(4), STREAM_SEEK_SET, nullptr), S_OK);
    EXPECT_EQ(stream->Seek(Move(c.move), c.origin, nullptr), c.result);
    EXPECT_EQ(PositionOf(stream), c.position);
  }
}

TEST(FileStream, StatReportsTheFileAndTheNameItWasGiven) {
  TempFolder folder{"file_stream"};
  WriteFile(folder / "record.vsf", Digits(1234));
  const std::int64_t written = 1614834367;  // 2021-03-04 05:06:07 UTC
  const struct timespec times[2] = {{written - 60, 0}, {written, 500000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (folder / "record.vsf").c_str(), times, 0), 0);
  CComPtr<CFileStream> stream = MakeComObject<CFileStream>(folder / "record.vsf");

  STATSTG st;
  ASSERT_EQ(stream->Stat(&st, STATFLAG_DEFAULT), S_OK);
  EXPECT_EQ(TakeName(st.pwcsName), "record.vsf");
  EXPECT_EQ(st.type, STGTY_STREAM);
  EXPECT_EQ(st.cbSize.QuadPart, 1234u);
  EXPECT_EQ(FileTimeToQuad(st.mtime), static_cast<ULONGLONG>(kelo::sys::UnixSecondsToFileTime(written) + 5000000));
  EXPECT_EQ(FileTimeToQuad(st.atime), static_cast<ULONGLONG>(kelo::sys::UnixSecondsToFileTime(written - 60)));
  EXPECT_NE(FileTimeToQuad(st.ctime), 0u);
  EXPECT_EQ(st.grfMode, 0u);

  stream->SetName("listed.vsf");
  ASSERT_EQ(stream->Stat(&st, STATFLAG_DEFAULT), S_OK);
  EXPECT_EQ(TakeName(st.pwcsName), "listed.vsf");
  ASSERT_EQ(stream->Stat(&st, STATFLAG_NONAME), S_OK);
  EXPECT_EQ(st.pwcsName, nullptr);
  EXPECT_EQ(stream->Stat(nullptr, STATFLAG_DEFAULT), E_POINTER);
  EXPECT_EQ(PathOf(stream), (folder / "record.vsf").string());
}

// What cannot be read fails each call at once; a pipe is not waited on.
TEST(FileStream, AnythingButAReadableFileFailsEveryRead) {
  TempFolder folder{"file_stream"};
  fs::create_directories(folder / "a_folder");
  ASSERT_EQ(::mkfifo((folder / "a_pipe").c_str(), 0600), 0);
  for (const char* name : {"missing", "a_folder", "a_pipe"}) {
    SCOPED_TRACE(name);
    CComPtr<CFileStream> stream = MakeComObject<CFileStream>(folder / name);
    char byte;
    ULONG read = 7;
    EXPECT_EQ(stream->Read(&byte, 1, &read), E_FAIL);
    EXPECT_EQ(read, 0u);
    STATSTG st;
    EXPECT_EQ(stream->Stat(&st, STATFLAG_DEFAULT), E_FAIL);
    EXPECT_EQ(stream->Seek(Move(0), STREAM_SEEK_SET, nullptr), E_FAIL);
    CComPtr<IStream> target;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &target), S_OK);
    EXPECT_EQ(stream->CopyTo(target, Bytes(1), nullptr, nullptr), E_FAIL);
    EXPECT_EQ(PathOf(stream), (folder / name).string());
  }
}

TEST(FileStream, CopyToStopsAtTheEndOfTheFileOrOfTheTarget) {
  TempFolder folder{"file_stream"};
  const std::string bytes = Digits(3000);
  WriteFile(folder / "f.bin", bytes);
  constexpr ULONGLONG kStart = 100;
  struct Case {
    const char* what;
    ULONGLONG count;
    ULONG room;
    CappedStream::WhenFull when_full;
    HRESULT result;
    ULONGLONG read, written;
  };
  const Case cases[] = {
      {"within the file", 2500, 5000, CappedStream::WhenFull::kRefuses, S_OK, 2500, 2500},
      {"beyond the end", 1'000'000, 5000, CappedStream::WhenFull::kRefuses, S_OK, 2900, 2900},
      {"onto a target that fills", 2900, 1500, CappedStream::WhenFull::kTakesWhatFits, STG_E_MEDIUMFULL, 2048,
       1500},
      {"onto a target that refuses", 2900, 1500, CappedStream::WhenFull::kRefuses, STG_E_WRITEFAULT, 2048, 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CComPtr<CFileStream> stream = MakeComObject<CFileStream>(folder / "f.bin");
    ASSERT_EQ(stream->Seek(Move(kStart), STREAM_SEEK_SET, nullptr), S_OK);
    CComPtr<CappedStream> target = MakeComObject<CappedStream>(c.room, c.when_full);
    ULARGE_INTEGER read{}, written{};
    EXPECT_EQ(stream->CopyTo(target, Bytes(c.count), &read, &written), c.result);
    EXPECT_EQ(read.QuadPart, c.read);
    EXPECT_EQ(written.QuadPart, c.written);
    EXPECT_EQ(target->bytes(), bytes.substr(kStart, c.written));
    EXPECT_EQ(PositionOf(stream), kStart + c.read);
  }
}

TEST(FileStream, CopyToNeedsATargetOtherThanItself) {
  TempFolder folder{"file_stream"};
  WriteFile(folder / "f.bin", Digits(10));
  CComPtr<CFileStream> stream = MakeComObject<CFileStream>(folder / "f.bin");
  const ULARGE_INTEGER all = Bytes(100);
  EXPECT_EQ(stream->CopyTo(nullptr, all, nullptr, nullptr), STG_E_INVALIDPOINTER);
  EXPECT_EQ(stream->CopyTo(stream, all, nullptr, nullptr), STG_E_INVALIDPOINTER);
  EXPECT_EQ(PositionOf(stream), 0u);
}

// Restores an environment variable when the test ends.
class EnvironmentGuard {
 public:
  explicit EnvironmentGuard(const char* name) : name_(name) {
    if (const char* value = ::getenv(name)) saved_ = value;
  }
  ~EnvironmentGuard() {
    if (saved_.empty()) {
      ::unsetenv(name_);
    } else {
      ::setenv(name_, saved_.c_str(), 1);
    }
  }
  EnvironmentGuard(const EnvironmentGuard&) = delete;
  EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

 private:
  const char* name_;
  std::string saved_;
};

// A file another program holds locked is staged and read where it is: no
// copy appears in the temporary folder, and the stream names the source.
TEST(FileStream, ALockedFileIsReadInPlaceWithoutACopy) {
  TempFolder folder{"file_stream"};
  TempFolder temporary{"file_stream_tmp"};
  WriteFile(folder / "locked.db", "locked bytes");
  const int holder = ::open((folder / "locked.db").c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
  struct flock region = {};
  region.l_type = F_WRLCK;
  region.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(holder, F_SETLK, &region), 0);
  {
    EnvironmentGuard restore("TMPDIR");
    ASSERT_EQ(::setenv("TMPDIR", temporary.path().c_str(), 1), 0);
    CComPtr<CFolderStorage> root = MakeComObject<CFolderStorage>();
    ASSERT_EQ(root->AddFile(folder / "locked.db", folder.path(), ""), S_OK);
    CComPtr<IStream> stream = testing::StreamAt(root, "locked.db");
    ASSERT_TRUE(stream);
    char buffer[32];
    ULONG read = 0;
    ASSERT_EQ(stream->Read(buffer, sizeof buffer, &read), S_OK);
    EXPECT_EQ(std::string(buffer, read), "locked bytes");
    EXPECT_EQ(PathOf(stream), (folder / "locked.db").string());
    EXPECT_TRUE(fs::is_empty(temporary.path()));
  }
  ::close(holder);
}

}  // namespace
}  // namespace kelo::backup
