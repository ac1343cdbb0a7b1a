// Files that outside input names open at once or are refused at once: a
// regular file (also through a link) opens for reading, writing and
// appending and then reads and writes as usual; a pipe, a link to one, a
// folder and a device are refused with EACCES for every use, without
// waiting and without being changed.
#include "platform/sys/regular_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sys/testing/pipe_trap.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::sys {
namespace {

namespace fs = std::filesystem;
using testing::PipeTrap;
using testing::TempFolder;

constexpr int kUses[] = {O_RDONLY, O_WRONLY | O_APPEND | O_CREAT, O_RDWR, O_WRONLY | O_TRUNC | O_CREAT};

TEST(RegularFile, ARegularFileOpensForEveryUseAndBlocksAsAsked) {
  TempFolder folder{"regular_file"};
  std::ofstream(folder / "notes.txt") << "some notes";
  fs::create_symlink(folder / "notes.txt", folder / "link.txt");
  for (const fs::path& name : {folder / "notes.txt", folder / "link.txt"}) {
    for (int use : kUses) {
      SCOPED_TRACE(name.string() + " " + std::to_string(use));
      const int fd = OpenRegularFile(name.c_str(), use);
      ASSERT_GE(fd, 0) << std::strerror(errno);
      EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
      EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
      ::close(fd);
    }
  }
  const int created = OpenRegularFile((folder / "new.txt").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  ASSERT_GE(created, 0);
  ::close(created);
  struct stat info {};
  ASSERT_EQ(::stat((folder / "new.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(RegularFile, PipesFoldersAndDevicesAreRefusedAtOnceForEveryUse) {
  TempFolder folder{"regular_file_special"};
  const PipeTrap trap(folder / "pipe.ini", folder / "link.ini");
  fs::create_directory(folder / "folder.ini");
  std::vector<fs::path> names = trap.names();
  names.push_back(folder / "folder.ini");
  names.push_back("/dev/null");
  for (const fs::path& name : names) {
    for (int use : kUses) {
      SCOPED_TRACE(name.string() + " " + std::to_string(use));
      int fd = 0, error = 0;
      EXPECT_TRUE(trap.AnswersPromptly([&] {
        fd = OpenRegularFile(name.c_str(), use);
        error = errno;
      }));
      EXPECT_EQ(fd, -1);
      // A pipe opened only to write fails in the open itself: no reader.
      EXPECT_TRUE(error == EACCES || error == EISDIR || error == ENXIO) << std::strerror(error);
    }
  }
  std::string content;
  EXPECT_TRUE(trap.AnswersPromptly([&] { EXPECT_FALSE(ReadRegularFile(trap.link().c_str(), &content, 100)); }));
  struct stat info {};
  ASSERT_EQ(::lstat(trap.pipe().c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(RegularFile, ReadsAWholeFileWithinItsLimitAndStreamsAsAsked) {
  TempFolder folder{"regular_file_read"};
  const fs::path path = folder / "data.bin";
  std::string bytes(40000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  std::ofstream(path, std::ios::binary) << bytes;
  std::string content;
  ASSERT_TRUE(ReadRegularFile(path.c_str(), &content, bytes.size()));
  EXPECT_EQ(content, bytes);
  EXPECT_FALSE(ReadRegularFile(path.c_str(), &content, bytes.size() - 1));
  EXPECT_EQ(errno, EFBIG);
  EXPECT_TRUE(content.empty());
  EXPECT_FALSE(ReadRegularFile((folder / "missing").c_str(), &content, 10));
  EXPECT_EQ(errno, ENOENT);

  std::FILE* log = OpenRegularFileStream((folder / "log.txt").c_str(), "ab");
  ASSERT_NE(log, nullptr);
  std::fputs("one\n", log);
  std::fclose(log);
  std::FILE* read = OpenRegularFileStream((folder / "log.txt").c_str(), "rb");
  ASSERT_NE(read, nullptr);
  char line[16] = {};
  EXPECT_NE(std::fgets(line, sizeof line, read), nullptr);
  std::fclose(read);
  EXPECT_STREQ(line, "one\n");
  EXPECT_EQ(OpenRegularFileStream((folder / "log.txt").c_str(), "w"), nullptr);
  EXPECT_EQ(errno, EINVAL);
}

}  // namespace
}  // namespace kelo::sys
