// The report view as the record pages host it: created by class id under
// a virtual display, bound to a report storage whose stream a device keeps
// appending to, in either line order.
#include "views/report/report_view.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <string>

#include "platform/contracts/storage_interfaces.h"
#include "platform/contracts/view_ids.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/storage_client/kelo_stream.h"
#include "platform/text/code_page.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/view_control.h"
#include "views/report/report_view_interface.h"

namespace kelo::views::report {

using kelo::storage::STORE_CHANGE_TYPE_INSERT;
using kelo::storage::STORE_CHANGE_TYPE_UPDATE;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// A record's raw data: a storage with a text stream of its own name.
struct Report {
  CKeloStorage root = CKeloStorage::CreateTemporary(1);
  CKeloStorage storage = root.CreateStorage("RawData");

  explicit Report(bool newest_first, const char* text = nullptr) {
    if (newest_first) storage.GetProperty(CComGuiReportView::kLineOrder).SetValueULong(1, false, true);
    if (text) Append(text);
  }
  void Append(const std::string& text) const {
    CKeloStream stream = storage.GetStream("RawData", sofNoCreate);
    if (!stream.IsValid()) stream = storage.CreateStream("RawData");
    stream.SeekToEnd();
    // As the parsers append a record's report: in wide characters.
    stream.WriteString(text.c_str());
    stream.NotifyClients(STORE_CHANGE_TYPE_UPDATE);
  }
};

class ReportView : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "report view", wxDefaultPosition, wxSize(480, 240));
    ASSERT_EQ(host_.Create(kelo::views::CLSID_ComGuiReportView, frame_, 204), S_OK);
    view_ = host_.Query<IGuiReportView>();
    ASSERT_TRUE(view_);
    control_ = static_cast<CComGuiReportView*>(view_.Get());
    frame_->Show();
    ASSERT_TRUE(WaitUntil([&] { return host_.GetWindow()->IsShownOnScreen(); }));
  }
  void TearDown() override {
    if (view_) view_->SetStorage(nullptr);
    view_ = nullptr;
    host_.Destroy();
    frame_->Destroy();
    Settle();
  }
  std::string Text() const { return control_->GetTextBox()->GetValue().utf8_string(); }

  wxFrame* frame_ = nullptr;
  kelo::ui::CViewControlHost host_;
  CComPtr<IGuiReportView> view_;
  CComGuiReportView* control_ = nullptr;
};

TEST_F(ReportView, ShowsTheStreamAndWhatIsAppendedInEitherOrder) {
  for (bool newest_first : {false, true}) {
    Report report(newest_first, "A\nB\nC\n");
    ASSERT_EQ(view_->SetStorage(report.storage.GetDispatch()), S_OK);
    EXPECT_EQ(Text(), newest_first ? "C\nB\nA\n" : "A\nB\nC\n");
    // An unfinished line stands on its own, and is replaced when it ends.
    report.Append("D\nE");
    const std::string unfinished = newest_first ? "E\nD\nC\nB\nA\n" : "A\nB\nC\nD\nE";
    ASSERT_TRUE(WaitUntil([&] { return Text() == unfinished; })) << Text();
    report.Append("E\n");
    const std::string finished = newest_first ? "EE\nD\nC\nB\nA\n" : "A\nB\nC\nD\nEE\n";
    ASSERT_TRUE(WaitUntil([&] { return Text() == finished; })) << Text();
    if (newest_first) {
      ASSERT_TRUE(Screenshot(frame_, "report-view-newest-first"));
    }
  }
  ASSERT_EQ(view_->SetStorage(nullptr), S_OK);
  EXPECT_EQ(Text(), "");
}

// A record's report holds wide characters: the view shows the text, signs
// outside ASCII included, and not only up to the first zero byte.
TEST_F(ReportView, ShowsAReportOfWideCharactersLongerThanOnePiece) {
  std::string text = "12.03.2026 08:15:00 - 1000 mbar[abs]  80.0 \xB0" "C - VAKUUM\n";
  while (text.size() < 3 * CComGuiReportView::kPieceSize) text += text;
  Report report(false, text.c_str());
  ASSERT_EQ(view_->SetStorage(report.storage.GetDispatch()), S_OK);
  EXPECT_EQ(Text(), kelo::text::AnsiToUtf8(text));
  EXPECT_NE(Text().find("80.0 \u00B0C"), std::string::npos);
}

TEST_F(ReportView, FollowingTheStorageFindsAStreamMadeLater) {
  ULONG mode = 7;
  EXPECT_EQ(view_->GetMode(nullptr), E_INVALIDARG);
  ASSERT_EQ(view_->GetMode(&mode), S_OK);
  EXPECT_EQ(mode, 0u);

  // Without the mode the view does not hear the storage.
  Report unheard(false);
  ASSERT_EQ(view_->SetStorage(unheard.storage.GetDispatch()), S_OK);
  ASSERT_EQ(view_->SetMode(CComGuiReportView::kModeFollowStorage), S_OK);
  unheard.Append("lost\n");
  unheard.storage.NotifyClients(STORE_CHANGE_TYPE_INSERT);
  Settle();
  EXPECT_EQ(Text(), "");

  Report report(false);
  ASSERT_EQ(view_->SetStorage(report.storage.GetDispatch()), S_OK);
  report.Append("first\n");
  report.storage.NotifyClients(3);  // no change type the view acts on
  Settle();
  EXPECT_EQ(Text(), "");
  report.storage.NotifyClients(STORE_CHANGE_TYPE_INSERT);
  ASSERT_TRUE(WaitUntil([&] { return Text() == "first\n"; }));
  report.Append("second\n");
  ASSERT_TRUE(WaitUntil([&] { return Text() == "first\nsecond\n"; }));
}

}  // namespace
}  // namespace kelo::views::report
