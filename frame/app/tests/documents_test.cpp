// The open documents by path, storages in the dialogs' value maps, and
// where the document area's background picture goes.
#include <gtest/gtest.h>

#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/documents/manager_documents.h"
#include "frame/app/documents/map_values_ext.h"
#include "frame/app/documents/mdi_client_layout.h"
#include "frame/app/documents/multi_doc_template_friend.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/temporary_profile.h"

namespace kelo::app {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace testing;

// Each path has one entry at most. Adding a path again replaces its storage, so a single Remove is
// enough to make it unknown.
TEST(ManagerDocuments, TheLaterDocumentOfAPathReplacesTheEarlierAndClosingRemovesIt) {
  TemporaryProfile profile;
  CManagerDocuments documents;
  CKeloStorage first = CKeloStorage::CreateTemporary(smfSingleWriter);
  CKeloStorage second = CKeloStorage::CreateTemporary(smfSingleWriter);
  documents.Add("/data/Records/a.vsf", first);
  // Comparing the dispatch pointers asks for the very same object, not for one with equal content.
  EXPECT_EQ(documents.Find("/data/Records/a.vsf").GetDispatch(), first.GetDispatch());
  EXPECT_FALSE(documents.Find("/data/Records/A.vsf").IsValid());  // letter cases count
  documents.Add("/data/Records/a.vsf", second);
  EXPECT_EQ(documents.Find("/data/Records/a.vsf").GetDispatch(), second.GetDispatch());
  // A null path is accepted and ignored by Add and Remove, and Find answers it with an invalid
  // storage. The storage added here must not turn up under any path.
  documents.Add(nullptr, first);
  documents.Remove(nullptr);
  documents.Remove("/data/Records/a.vsf");
  EXPECT_FALSE(documents.Find("/data/Records/a.vsf").IsValid());
  EXPECT_FALSE(documents.Find(nullptr).IsValid());
}

TEST(MultiDocTemplateFriend, TemplatesAreFoundByIdAndTheirDocumentStringsAreBranded) {
  TemporaryProfile profile;
  ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "kelo", nullptr));
  const auto templates = CMultiDocTemplateFriend::GetTemplates();
  // Thirteen templates with identifiers from 129 to 146 leave gaps in the numbers; 132, looked up
  // below, is one of them.
  ASSERT_EQ(templates.size(), 13u);
  EXPECT_EQ(templates.front().GetResourceId(), 129u);
  EXPECT_EQ(templates.back().GetResourceId(), 146u);
  const CMultiDocTemplateFriend* record = CMultiDocTemplateFriend::Find(130);
  ASSERT_NE(record, nullptr);
  // The close bit belongs to the template itself, while the document strings below are read from
  // the loaded resources.
  EXPECT_EQ(record->GetCloseBit(), 0x0008u);
  EXPECT_STREQ(record->GetDocString(CMultiDocTemplateFriend::docName), "Record");
  EXPECT_STREQ(record->GetDocString(CMultiDocTemplateFriend::filterName), "Records (*.vsf)");
  EXPECT_STREQ(record->GetDocString(CMultiDocTemplateFriend::regFileTypeName), "Kelo record");
  EXPECT_STREQ(record->GetDocString(CMultiDocTemplateFriend::filterExt), ".vsf");
  EXPECT_STREQ(record->GetDocString(CMultiDocTemplateFriend::regFileTypeId), "Kelo.Document.Vsf");
  // A template without a file type of its own gives an empty extension, not null.
  EXPECT_STREQ(CMultiDocTemplateFriend::Find(137)->GetDocString(CMultiDocTemplateFriend::filterExt), "");
  EXPECT_EQ(CMultiDocTemplateFriend::Find(132), nullptr);
  CResourceLibrary::GetInstance().Unload();
  // The pointer stays usable after the unload, but the texts are gone: they are looked up at each
  // call, and without resources the answer is an empty string.
  EXPECT_STREQ(record->GetDocString(CMultiDocTemplateFriend::docName), "");
}

TEST(MapValuesExt, StoragesGoInAndComeOutByKey) {
  TemporaryProfile profile;
  CManagedObjectPtr<CMapValuesExt> values(new CMapValuesExt);
  CKeloStorage record = CKeloStorage::CreateTemporary(smfSingleWriter);
  values->SetStorage(1, record);
  values->SetString(2, "not a storage");
  // Storing null leaves no entry at all, so the key does not even exist afterwards.
  values->SetStore(3, nullptr);
  CKeloStorage out;
  ASSERT_TRUE(values->GetStorage(1, out));
  EXPECT_EQ(out.GetDispatch(), record.GetDispatch());
  // The entry exists but holds a text, so asking for a storage fails instead of converting it.
  EXPECT_FALSE(values->GetStorage(2, out));
  EXPECT_FALSE(values->GetStorage(3, out));
  EXPECT_FALSE(values->HasKey(3));
}

TEST(MDIClientLayout, ThePictureIsPlacedAsItsModeSays) {
  CMDIClientLayout layout;
  // Without a picture the rectangle is all zeros, whatever the size of the area.
  EXPECT_EQ(layout.Place(800, 600), PictureRect{});  // no picture
  layout.SetPicture("back.bmp", 400, 200);
  layout.SetOrigin(30, 40);
  // Fitted takes the smaller of the two scales and centres the rest. For the 400x200 picture in
  // 800x600 the scales are 2 and 3, giving 800x400 with (600-400)/2 = 100 above it. In 300x600
  // they are 0.75 and 3, giving 300x150 at top 225. In 800x100 the height decides with 0.5, giving
  // 200x100 at left 300.
  struct Case {
    int mode;
    int width;
    int height;
    PictureRect expected;
  } cases[] = {
      {CMDIClientLayout::kTiled, 800, 600, {0, 0, 400, 200}},
      {CMDIClientLayout::kCentred, 800, 600, {200, 200, 400, 200}},
      {CMDIClientLayout::kFitted, 800, 600, {0, 100, 800, 400}},
      {CMDIClientLayout::kFitted, 300, 600, {0, 225, 300, 150}},
      {CMDIClientLayout::kFitted, 800, 100, {300, 0, 200, 100}},
      {CMDIClientLayout::kAtOrigin, 800, 600, {30, 40, 400, 200}},
      {CMDIClientLayout::kAutomatic, 800, 600, {200, 200, 400, 200}},  // room: centred
      {CMDIClientLayout::kAutomatic, 300, 600, {0, 225, 300, 150}},    // too narrow: fitted
  };
  for (const Case& c : cases) {
    // Only the mode changes between the rows. The origin of 30, 40 stays set throughout, and just
    // the mode that uses it may show it.
    layout.SetDisplayMode(c.mode);
    const PictureRect placed = layout.Place(c.width, c.height);
    EXPECT_EQ(placed, c.expected) << "mode " << c.mode << " in " << c.width << "x" << c.height << ": " << placed.left
                                  << "," << placed.top << " " << placed.width << "x" << placed.height;
  }
}

TEST(MDIClientLayout, TheSettingsLiveInTheProfile) {
  TemporaryProfile profile;
  CMDIClientLayout layout;
  layout.SetDisplayMode(CMDIClientLayout::kAutomatic);
  layout.SetBackgroundColor(0x00112233);
  layout.SetPicture("/opt/kelo/Back.bmp", 10, 10);
  layout.SetOrigin(5, 6);
  layout.Save();
  // A second object starts from its own defaults, so the values it shows after Load must have come
  // through the profile.
  CMDIClientLayout read;
  read.Load();
  EXPECT_EQ(read.GetDisplayMode(), CMDIClientLayout::kAutomatic);
  EXPECT_EQ(read.GetBackgroundColor(), 0x00112233u);
  EXPECT_EQ(read.GetPictureFile(), "/opt/kelo/Back.bmp");
  // Reset returns the object to tiled display without a picture, although the saved settings had
  // just been loaded into it.
  read.Reset();
  EXPECT_EQ(read.GetDisplayMode(), CMDIClientLayout::kTiled);
  EXPECT_TRUE(read.GetPictureFile().IsEmpty());
}

}  // namespace
}  // namespace kelo::app
