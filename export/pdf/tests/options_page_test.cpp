// The PDF options page as its host creates it: its controls, and the
// settings stream it reads and writes.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/uiaction.h>

#include <vector>

#include "platform/corelib/storage_client/kelo_stream.h"
#include "export/pdf/export_pdf_interfaces.h"
#include "export/pdf/settings.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/view_control.h"

namespace kelo::exports::pdf {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStream;

namespace {

using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// Each test gets its own frame and its own page object, so nothing one test clicks or loads
// reaches the next. The host owns the page's window, through which the controls are found by id,
// while page_ is the interface for loading and saving settings on that same page.
class PdfOptionsPage : public ::testing::Test {
 protected:
  void SetUp() override {
    frame_ = new wxFrame(nullptr, wxID_ANY, "PDF options", wxDefaultPosition, wxSize(520, 260));
    ASSERT_EQ(host_.Create(CLSID_ComGuiExportPdf, frame_, 4712), S_OK);
    frame_->Show();
    // Control() and the mouse simulation both need a window that exists and is on screen, so setup
    // polls for it instead of assuming that Show() has taken effect.
    ASSERT_TRUE(WaitUntil([&] { return host_.GetWindow() && host_.GetWindow()->IsShownOnScreen(); }));
    page_ = host_.Query<IGuiExportPdf>();
    ASSERT_TRUE(page_);
  }
  void TearDown() override {
    // The interface is released before the host destroys the page, and the frame goes last because
    // it is the parent of the hosted window.
    page_ = nullptr;
    host_.Destroy();
    frame_->Destroy();
    Settle();
  }

  // FindWindow gives null for an unknown id, and Box() gives null as well when the control is no
  // check box; tests assert on the pointer before they rely on it.
  wxWindow* Control(int id) const { return host_.GetWindow()->FindWindow(id); }
  wxCheckBox* Box(int id) const { return wxDynamicCast(Control(id), wxCheckBox); }

  static std::vector<BYTE> StreamOf(const CKeloStorage& options) {
    const CKeloStream stream = options.GetStream(kSettingsStreamName);
    // A missing stream yields an empty vector, which then fails the comparison with the expected
    // bytes.
    std::vector<BYTE> bytes(stream.IsValid() ? stream.GetSize() : 0);
    ULONG read = 0;
    if (!bytes.empty()) stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), 0, &read);
    return bytes;
  }

  wxFrame* frame_ = nullptr;
  kelo::ui::CViewControlHost host_;
  CComPtr<IGuiExportPdf> page_;
};

TEST_F(PdfOptionsPage, ShowsTheDefaultsAndSavesThemByteForByte) {
  const struct {
    int id;
    bool shown;
    bool enabled;
    bool checked;
  } kControls[] = {
      {201, true, false, true}, {202, true, true, true}, {205, true, false, true}, {206, true, true, true},
  };
  for (const auto& control : kControls) {
    SCOPED_TRACE(control.id);
    wxCheckBox* box = Box(control.id);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->IsShown(), control.shown);
    EXPECT_EQ(box->IsEnabled(), control.enabled);
    EXPECT_EQ(box->GetValue(), control.checked);
  }
  // Hidden controls still exist and hold their values: the count of 30 checked below is saved
  // although its spin button is not shown.
  for (int hidden : {203, 204}) {
    ASSERT_NE(Control(hidden), nullptr);
    EXPECT_FALSE(Control(hidden)->IsShown()) << hidden;
  }
  auto* spin = wxDynamicCast(Control(203), wxSpinButton);
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->GetMin(), 0);
  EXPECT_EQ(spin->GetMax(), 32767);
  EXPECT_EQ(spin->GetValue(), 30);
  ASSERT_TRUE(Screenshot(frame_, "pdf-export-options-page"));

  CKeloStorage options = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_EQ(page_->SaveSettings(options.GetDispatch()), S_OK);
  // The 0x1E at offset 20 is the 30 that the spin button held above, stored as four bytes with the
  // lowest first.
  EXPECT_EQ(StreamOf(options), (std::vector<BYTE>{0xDE, 0xFA, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
                                                  0x1E, 0, 0, 0, 1, 0, 0, 0}));
  LONG value = 0;
  EXPECT_EQ(page_->get_Value(&value), S_OK);
  EXPECT_EQ(value, 1024);
  EXPECT_EQ(page_->SaveSettings(nullptr), E_FAIL);
}

TEST_F(PdfOptionsPage, ClearingTheValuesBoxDisablesTheCountAndIsSaved) {
  Settle();
  wxCheckBox* values = Box(202);
  ASSERT_NE(values, nullptr);
  wxUIActionSimulator mouse;
  // The click lands 6 pixels from the left edge at half height, on the box itself. A real click is
  // needed because SetValue sends no event, so the page would not disable the count.
  mouse.MouseMove(values->GetScreenRect().GetPosition() + wxPoint(6, values->GetSize().GetHeight() / 2));
  mouse.MouseClick();
  // The click arrives through the event loop, so both effects are polled for.
  ASSERT_TRUE(WaitUntil([&] { return !values->GetValue() && !Control(204)->IsEnabled(); }));
  EXPECT_FALSE(Control(203)->IsEnabled());
  // No event follows this call, so the 0 expected below shows that saving takes the state from the
  // control.
  Box(206)->SetValue(false);

  CKeloStorage options = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_EQ(page_->SaveSettings(options.GetDispatch()), S_OK);
  CSettings saved;
  ASSERT_TRUE(saved.LoadFromStorage(options));
  EXPECT_EQ(saved.PrintMeasuredValues, 0);
  EXPECT_EQ(saved.PrintInColour, 0);
  EXPECT_EQ(saved.ShowChartSeparately, 1);
}

TEST_F(PdfOptionsPage, LoadsStoredOptionsAndIgnoresForeignOnes) {
  CKeloStorage options = CKeloStorage::CreateTemporary(smfSingleWriter);
  CSettings stored;
  stored.PrintInColour = 0;
  // The largest value the spin button accepts, so a lower limit or a narrower type on the way
  // would show.
  stored.MeasuredValueCount = 32767;
  ASSERT_TRUE(stored.SaveToStorage(options));
  ASSERT_EQ(page_->LoadSettings(options.GetDispatch()), S_OK);
  EXPECT_FALSE(Box(206)->GetValue());
  EXPECT_EQ(wxDynamicCast(Control(203), wxSpinButton)->GetValue(), 32767);

  // Version 2: not read, the page keeps what it shows.
  CKeloStorage foreign = CKeloStorage::CreateTemporary(smfSingleWriter);
  // Only the version at offset 4 differs from the default stream. Its last value is 1, so had the
  // page taken it over, box 206 would be checked again and the final expectation would fail.
  const BYTE version2[] = {0xDE, 0xFA, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0x1E, 0, 0, 0, 1, 0, 0, 0};
  ASSERT_TRUE(foreign.CreateStream(kSettingsStreamName).Write(version2, sizeof(version2)));
  EXPECT_EQ(page_->LoadSettings(foreign.GetDispatch()), E_FAIL);
  EXPECT_EQ(page_->LoadSettings(CKeloStorage::CreateTemporary(smfSingleWriter).GetDispatch()), E_FAIL);
  EXPECT_FALSE(Box(206)->GetValue());
}

}  // namespace
}  // namespace kelo::exports::pdf
