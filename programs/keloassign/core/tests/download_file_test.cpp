/*
 * Feeds compressed streams to DownloadFile and checks that only a complete one leaves a file
 * behind. The fixture makes a base folder named after the process and lets PrivateDownloadFolderIn
 * create the download folder inside it, whose files the tests count. One test also runs the qpdf
 * command, which has to be installed.
 */
#include "programs/keloassign/core/download_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace kelo::assign {
namespace {

Bytes Compress(const std::string& text) {
  uLongf size = compressBound(static_cast<uLong>(text.size()));
  Bytes out(size);
  compress2(out.data(), &size, reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 9);
  // compress2 has set size to the bytes really written. Without the cut, the stream would end in
  // unused zeros.
  out.resize(size);
  return out;
}

class DownloadFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = std::filesystem::temp_directory_path() / ("keloassign_dl_" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, which would upset the
    // file counts.
    std::filesystem::remove_all(base_);
    std::filesystem::create_directories(base_);
    folder_ = PrivateDownloadFolderIn(base_);
    ASSERT_TRUE(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(base_); }
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(*folder_), std::filesystem::directory_iterator()));
  }

  std::filesystem::path base_;
  std::optional<std::filesystem::path> folder_;
};

TEST_F(DownloadFileTest, TheFolderIsTheOwnersAlone) {
  struct stat st {};
  ASSERT_EQ(::stat(folder_->c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // An existing folder is accepted as long as its mode is still right.
  EXPECT_EQ(PrivateDownloadFolderIn(base_), folder_);
  ::chmod(folder_->c_str(), 0755);
  // With 0755 others can read the folder, so it must be refused and not reused.
  EXPECT_FALSE(PrivateDownloadFolderIn(base_));
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream read;
  read << in.rdbuf();
  return read.str();
}

TEST_F(DownloadFileTest, AValidStreamBecomesOneCompleteFileUnderAUniqueName) {
  const std::filesystem::path source = base_ / "source.pdf";
  ASSERT_EQ(std::system(("qpdf --empty " + source.string()).c_str()), 0);
  const std::string document = ReadAll(source);
  const Bytes stream = Compress(document);
  std::optional<std::filesystem::path> first;
  std::optional<std::filesystem::path> second;
  // Both rounds use the same folder, prefix and extension, so the names must differ by themselves.
  for (auto* finished : {&first, &second}) {
    DownloadFile file(*folder_, "Process", ".pdf");
    for (std::size_t at = 0; at < stream.size(); at += 1000)
      ASSERT_TRUE(file.Feed(std::span<const std::uint8_t>(stream).subspan(at, std::min<std::size_t>(1000, stream.size() - at))));
    *finished = file.Finish();
    ASSERT_TRUE(*finished);
  }
  EXPECT_NE(*first, *second);
  EXPECT_EQ(first->extension(), ".pdf");
  EXPECT_EQ(ReadAll(*first), document);
  EXPECT_EQ(std::system(("qpdf --check " + first->string() + " >/dev/null").c_str()), 0);
  EXPECT_EQ(FilesInFolder(), 2u);
}

TEST_F(DownloadFileTest, ABadOrCutStreamLeavesNothing) {
  const Bytes good = Compress("%PDF-1.4\nbody\n%%EOF\n");
  const Bytes plain = {'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n'};
  // A zlib stream ends in a four-byte checksum. This cut removes just that, so the whole text is
  // there but unconfirmed.
  const Bytes cut(good.begin(), good.end() - 4);
  for (const Bytes& stream : {plain, cut}) {
    DownloadFile file(*folder_, "Process", ".pdf");
    // The result is ignored because a bad stream may be noticed here or only in Finish.
    file.Feed(stream);
    EXPECT_FALSE(file.Finish());
    EXPECT_EQ(FilesInFolder(), 0u);
  }
  {
    // Leaving the block without Finish makes the destructor responsible for removing the partial
    // file.
    DownloadFile abandoned(*folder_, "Setup", ".msi");
    ASSERT_TRUE(abandoned.Feed(cut));
  }
  EXPECT_EQ(FilesInFolder(), 0u);
}

}  // namespace
}  // namespace kelo::assign
