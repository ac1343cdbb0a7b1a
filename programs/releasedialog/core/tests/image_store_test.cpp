#include "programs/releasedialog/core/image_store.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/image.h>

#include <set>
#include <string>
#include <vector>

#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::release {
namespace {

using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

std::vector<std::string> AllNames(bool alternate) {
  std::vector<std::string> names;
  for (const std::string& name : InstrumentImageNames()) names.push_back(alternate ? AlternateImageName(name) : name);
  return names;
}

std::string Words(const std::vector<std::string>& names) {
  std::string words;
  for (const std::string& name : names) words += " " + name;
  return words;
}

// The archive is written by python's zipfile, as an installation's would be.
void MakeArchive(const std::filesystem::path& archive, const std::vector<std::string>& names) {
  const auto made = RunCommand("python3 " + Quoted(RELEASE_TEST_DIR "/make_image_archive.py") + " " + Quoted(archive) +
                               Words(names));
  ASSERT_EQ(made.status, 0) << made.output;
}

// Runs in the window test program: the pictures become bitmaps of the
// display, and the archive is read through the local files' handler that
// the toolkit's start-up installs, as in the program.
class ImageStoreTest : public ::testing::Test {
 protected:
  kelo::sys::testing::TempFolder folder_{"release_images"};
};

TEST_F(ImageStoreTest, LoadsBothSetsFromTheArchive) {
  std::vector<std::string> names = AllNames(false);
  const std::vector<std::string> alternate = AllNames(true);
  names.insert(names.end(), alternate.begin(), alternate.end());
  std::filesystem::create_directories(folder_ / "app/Resources");
  MakeArchive(folder_ / "app/Resources/InstrRes.dlr", names);
  CImageStore store;
  store.Load({folder_ / "app", folder_ / "work"});
  ASSERT_NE(store.GetInstrumentImages(), nullptr);
  EXPECT_EQ(store.GetInstrumentImages()->GetImageCount(), 148);
  EXPECT_EQ(store.GetAlternateImages()->GetImageCount(), 148);
  EXPECT_EQ(store.GetCurrentImages(), store.GetAlternateImages());
  store.Clear();
  EXPECT_EQ(store.GetCurrentImages(), nullptr);
}

// The archive the build puts in the program folder, found as the program
// finds it from its own path: every picture of both sets, each 16 x 16.
TEST_F(ImageStoreTest, TheProgramsOwnArchiveHoldsBothSets) {
  CImageStore store;
  store.Load(PlacesOfProgram(KELO_BIN_DIR "/releasedialog"));
  for (const wxImageList* images : {store.GetInstrumentImages(), store.GetAlternateImages()}) {
    ASSERT_NE(images, nullptr);
    ASSERT_EQ(images->GetImageCount(), kInstrumentImageCount);
    for (int index = 0; index < kInstrumentImageCount; ++index)
      EXPECT_EQ(images->GetBitmap(index).GetSize(), wxSize(16, 16)) << index;
  }
}

TEST_F(ImageStoreTest, MissingMembersMoveTheLaterPicturesUp) {
  MakeArchive(folder_ / "InstrRes.dlr", {"XX_X.PNG", "BARCODE.PNG", "BX_B.PNG"});
  CImageStore store;
  store.LoadArchive((folder_ / "InstrRes.dlr").string());
  EXPECT_EQ(store.GetInstrumentImages()->GetImageCount(), 2);
  // The three that the alternate names of "XX_X", "GX_G" and "BARCODE" find.
  EXPECT_EQ(store.GetAlternateImages()->GetImageCount(), 3);
}

TEST_F(ImageStoreTest, MissingArchiveLeavesEmptyLists) {
  CImageStore store;
  store.Load({folder_ / "app", folder_ / "work"});
  ASSERT_NE(store.GetInstrumentImages(), nullptr);
  EXPECT_EQ(store.GetInstrumentImages()->GetImageCount(), 0);
  EXPECT_EQ(store.GetAlternateImages()->GetImageCount(), 0);
  EXPECT_EQ(store.GetCurrentImages(), store.GetAlternateImages());
}

}  // namespace
}  // namespace kelo::release
