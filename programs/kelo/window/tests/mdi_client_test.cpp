// The document area: its background picture from the main window's
// "Back.bmp" while no document is open, the pages of two documents over
// it, and its settings in the profile only when it showed a picture.
#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/weakref.h>

#include "platform/ui/testing/gui_test_support.h"
#include "frame/app/kelo_app.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/temporary_profile.h"
#include "programs/kelo/window/frame_documents.h"
#include "programs/kelo/window/mdi_client.h"

namespace kelo::frame {
namespace {

using kelo::app::CMDIClientLayout;
using kelo::app::CProfileSettings;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

class MDIClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(kelo::app::CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "kelo", nullptr));
    app_.SetRegistryKeys();
    frame_ = new wxFrame(nullptr, wxID_ANY, "Document area", wxDefaultPosition, wxSize(640, 480));
    area_ = new CMDIClient(frame_);
    pages_ = new wxAuiNotebook(area_, wxID_ANY);
    area_->SetPages(pages_);
    documents_ = std::make_unique<CFrameDocuments>(*pages_, [this] { area_->UpdatePages(); });
    frame_->Show();
  }
  void TearDown() override {
    DestroyFrame();
    kelo::app::CResourceLibrary::GetInstance().Unload();
  }
  void DestroyFrame() {
    if (!frame_) return;
    documents_.reset();
    wxWeakRef<wxFrame> alive(frame_);
    frame_->Destroy();
    EXPECT_TRUE(WaitUntil([&] { return !alive; }));
    frame_ = nullptr;
  }
  // A picture of 200 x 100: a dark frame around a light field with a
  // diagonal, so that its placement shows.
  std::string WritePicture() const {
    wxImage image(200, 100);
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool border = x < 6 || y < 6 || x >= 194 || y >= 94;
        const bool line = std::abs(x - 2 * y) < 3;
        if (border) image.SetRGB(x, y, 20, 60, 120);
        else if (line) image.SetRGB(x, y, 200, 40, 40);
        else image.SetRGB(x, y, 230, 235, 240);
      }
    const std::string path = (profile_.root() / kBackgroundPicture).string();
    EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_BMP));
    return path;
  }

  kelo::app::testing::TemporaryProfile profile_;
  kelo::app::CKeloApp app_;
  wxFrame* frame_ = nullptr;
  CMDIClient* area_ = nullptr;
  wxAuiNotebook* pages_ = nullptr;
  std::unique_ptr<CFrameDocuments> documents_;
};

TEST_F(MDIClientTest, ThePictureShowsWhileNoDocumentIsOpenAndIsRemembered) {
  const std::string picture = WritePicture();
  ASSERT_TRUE(area_->AttachPicture(picture.c_str()));
  EXPECT_EQ(area_->GetLayout().GetDisplayMode(), CMDIClientLayout::kAutomatic);
  // The picture's top-left pixel is the colour around it (0x00BBGGRR).
  EXPECT_EQ(area_->GetLayout().GetBackgroundColor(), 0x00783C14u);
  EXPECT_EQ(area_->GetPicturePixel(150, 30), 0x00F0EBE6u);
  EXPECT_EQ(area_->GetPicturePixel(200, 0), kNoColor);
  Settle();
  EXPECT_FALSE(pages_->IsShown());
  // Room enough: centred; too narrow: fitted.
  const wxSize room = area_->GetClientSize();
  EXPECT_EQ(area_->GetLayout().EffectiveMode(room.GetWidth(), room.GetHeight()), CMDIClientLayout::kCentred);
  EXPECT_TRUE(Screenshot(frame_, "document-area-picture"));
  frame_->SetSize(wxSize(180, 300));
  Settle();
  const wxSize narrow = area_->GetClientSize();
  EXPECT_EQ(area_->GetLayout().EffectiveMode(narrow.GetWidth(), narrow.GetHeight()), CMDIClientLayout::kFitted);
  EXPECT_TRUE(Screenshot(frame_, "document-area-picture-fitted"));
  frame_->SetSize(wxSize(640, 480));

  // Two documents cover it with their pages; when both went it shows again.
  CChildFrame* first = documents_->CreateDocument(137, "/records/first.vsf", nullptr);
  CChildFrame* second = documents_->CreateDocument(138, "/records/second.pdf", nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(WaitUntil([&] { return pages_->IsShownOnScreen() && pages_->GetPageCount() == 2; }));
  EXPECT_EQ(pages_->GetSize(), area_->GetClientSize());
  EXPECT_TRUE(Screenshot(frame_, "document-area-two-documents"));
  documents_->CloseDocuments(0x0010 | 0x0002);
  EXPECT_TRUE(WaitUntil([&] { return !pages_->IsShown(); }));

  DestroyFrame();
  EXPECT_EQ(CProfileSettings::GetProfileInt("MDIClient", "DisplayMode", -1), CMDIClientLayout::kAutomatic);
  EXPECT_STREQ(CProfileSettings::GetProfileString("MDIClient", "FileName", ""), picture.c_str());
  EXPECT_EQ(CProfileSettings::GetProfileInt("MDIClient", "BkColor", -1), 0x00783C14);
}

TEST_F(MDIClientTest, WithoutThePictureTheAreaIsPlainAndWritesNothing) {
  EXPECT_FALSE(area_->AttachPicture((profile_.root() / kBackgroundPicture).c_str()));
  EXPECT_FALSE(area_->IsAttached());
  // A file the toolkit cannot read leaves the area as it was.
  const std::string broken = (profile_.root() / "broken.bmp").string();
  std::FILE* file = std::fopen(broken.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fputs("BM not a picture", file);
  std::fclose(file);
  EXPECT_FALSE(area_->LoadPicture(broken.c_str()));
  EXPECT_EQ(area_->GetPicturePixel(0, 0), kNoColor);
  DestroyFrame();
  EXPECT_STREQ(CProfileSettings::GetProfileString("MDIClient", "FileName", "none"), "none");
  EXPECT_EQ(CProfileSettings::GetProfileInt("MDIClient", "DisplayMode", -1), -1);
}

}  // namespace
}  // namespace kelo::frame
