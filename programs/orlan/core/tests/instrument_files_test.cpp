/*
 * Runs the instrument file helpers against real files in a scratch folder that is built before a
 * test and deleted after it. The copy tests chain two calls: EnsureDataFolder makes the target
 * folder, then CopyFileTo returns either the path now holding the file or an empty path with an
 * error text. The lookup tests lay out small files first and then compare the path found, where an
 * empty path means not found.
 */
#include "programs/orlan/core/instrument_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace kelo::orlan {
namespace {

namespace fs = std::filesystem;

class InstrumentFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the folders of test processes running side by side
    // apart.
    root_ = fs::temp_directory_path() / ("kelo_instrument_files_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that crashed skips TearDown, and process ids come round again, so leftovers are
    // cleared first; otherwise the file counts and numbered names would be off.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path Write(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // file is complete before its path is used.
    std::ofstream(path, std::ios::binary) << content;
    return path;
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // Counts direct entries, subfolders included, and throws if the folder does not exist.
  std::size_t FilesIn(const fs::path& folder) const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  fs::path root_;
};

TEST_F(InstrumentFilesTest, ATakenNameGetsANumberAndNothingIsReplaced) {
  const fs::path documents = EnsureDataFolder(root_ / "data", kDocumentFolder);
  ASSERT_EQ(documents, root_ / "data" / kDocumentFolder);
  const CopiedFile first = CopyFileTo(Write(root_ / "scissors" / "report.pdf", "scissors"), documents);
  const CopiedFile second = CopyFileTo(Write(root_ / "drill" / "report.pdf", "drill"), documents);
  // The same source as the second copy: equal content is not detected, so it still gets the next
  // free number, 3.
  const CopiedFile third = CopyFileTo(root_ / "drill" / "report.pdf", documents);
  EXPECT_EQ(first.path, documents / "report.pdf");
  EXPECT_EQ(second.path, documents / "report (2).pdf");
  EXPECT_EQ(third.path, documents / "report (3).pdf");
  EXPECT_EQ(Read(documents / "report.pdf"), "scissors");
  EXPECT_EQ(Read(documents / "report (2).pdf"), "drill");
  // No working copy stays behind.
  EXPECT_EQ(FilesIn(documents), 3u);
}

TEST_F(InstrumentFilesTest, AFileAlreadyInTheFolderIsNotCopied) {
  const fs::path images = EnsureDataFolder(root_, "Images");
  const fs::path inside = Write(images / "tray.png", "png");
  EXPECT_EQ(CopyFileTo(inside, images).path, inside);
  // The same file spelled through "..": it is recognised as being inside the folder, yet the path
  // comes back as given, not normalised.
  EXPECT_EQ(CopyFileTo(images / ".." / "Images" / "tray.png", images).path, images / ".." / "Images" / "tray.png");
  EXPECT_EQ(FilesIn(images), 1u);
}

TEST_F(InstrumentFilesTest, AMissingSourceOrFolderCopiesNothing) {
  const CopiedFile missing = CopyFileTo(root_ / "gone.pdf", root_);
  EXPECT_TRUE(missing.path.empty());
  EXPECT_EQ(missing.error, "File " + (root_ / "gone.pdf").string() + " does not exist!");
  // CopyFileTo does not create its target folder; that is left to EnsureDataFolder.
  EXPECT_TRUE(CopyFileTo(Write(root_ / "a.pdf", "a"), root_ / "no folder").path.empty());
  EXPECT_TRUE(EnsureDataFolder({}, kDocumentFolder).empty());
}

TEST_F(InstrumentFilesTest, FindsImagesByFullPathOrByNameInTheImageFolders) {
  const ImageFolders folders{root_ / "configured", root_ / "app" / "bin"};
  Write(root_ / "configured" / "a.png", "");
  Write(root_ / "app" / "bin" / kImageFolder / "b.png", "");
  // Two levels above app/bin, which is the farthest place the lookup has to reach from the program
  // folder.
  Write(root_ / kImageFolder / "c.png", "");
  Write(root_ / "elsewhere" / "d.png", "");
  const struct {
    std::string value;
    fs::path found;
  } cases[] = {{"a.png", root_ / "configured" / "a.png"},
               {"b.png", root_ / "app" / "bin" / kImageFolder / "b.png"},
               {"c.png", root_ / kImageFolder / "c.png"},
               {(root_ / "elsewhere" / "d.png").string(), root_ / "elsewhere" / "d.png"},
               // Written with another system's folder: the name counts.
               {"C:\\Images\\a.png", root_ / "configured" / "a.png"},
               {"d.png", {}},
               {(root_ / "missing.png").string(), {}},
               {"..", {}},
               {"", {}}};
  // d.png exists but is found by its full path only, as its folder is not among those searched.
  // ".." must give nothing although it would name an existing folder.
  for (const auto& c : cases) EXPECT_EQ(GetInstrumentImagePath(c.value, folders), c.found) << c.value;
}

TEST_F(InstrumentFilesTest, FindsDocumentsInTheDocumentFolderByTheirName) {
  Write(root_ / kDocumentFolder / "manual.pdf", "");
  EXPECT_EQ(GetInstrumentDocumentPath(root_, "manual.pdf"), root_ / kDocumentFolder / "manual.pdf");
  // The stored folder is gone, so just the last part, manual.pdf, is looked up in the document
  // folder.
  EXPECT_EQ(GetInstrumentDocumentPath(root_, "/moved/away/manual.pdf"), root_ / kDocumentFolder / "manual.pdf");
  EXPECT_TRUE(GetInstrumentDocumentPath(root_, "other.pdf").empty());
  EXPECT_TRUE(GetInstrumentDocumentPath(root_, "..").empty());
}

}  // namespace
}  // namespace kelo::orlan
