// The printer's page settings as the profile keeps them, and the frame's
// print dialog with the printer export's option page of the build and the
// destinations of the machine: its printers and a file.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>

#include <functional>
#include <string>
#include <vector>

#include "frame/app/kelo_app.h"
#include "frame/app_windows/outputs/printer_device_mode.h"
#include "frame/app_windows/outputs/printer_dialog.h"
#include "kits/companion/printing/printer_list.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app_windows/testing/print_test_support.h"
#include "frame/app/testing/temporary_profile.h"
#include "platform/ui/testing/gui_test_support.h"

namespace kelo::app {
namespace {

using kelo::app::testing::TemporaryProfile;
using kelo::ui::testing::Screenshot;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

// The class id of the option page; a test unregisters it in the profile to make creating the page
// fail.
constexpr char kOptionsPageClass[] = "{57A91A79-25CC-48BC-9732-D3C95E806274}";

// Puts nine members into one list so that a single comparison covers them and a failure prints
// them together. Expected lists must follow this order; device_name and fields are not compared.
std::vector<int> Stored(const DeviceMode& mode) {
  return {mode.orientation, mode.paper_size,    mode.paper_width, mode.paper_length, mode.copies,
          mode.print_quality, mode.color, mode.duplex,      mode.collate};
}

wxPrintData OfficeData() {
  wxPrintData data;
  data.SetPrinterName("Office");
  data.SetOrientation(wxLANDSCAPE);
  data.SetPaperId(wxPAPER_A4);
  data.SetNoCopies(3);
  data.SetQuality(wxPRINT_QUALITY_HIGH);
  data.SetColour(false);
  data.SetDuplex(wxDUPLEX_VERTICAL);
  data.SetCollate(true);
  return data;
}

// The members exist before SetUp runs, so the resources load with the profile and the application
// already in place, and TearDown unloads them while both still live. The profile is declared first
// and therefore outlives the application.
class PrinterSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "kelo", nullptr));
  }
  void TearDown() override { CResourceLibrary::GetInstance().Unload(); }

  TemporaryProfile profile_;
  CKeloApp app_;
};

TEST_F(PrinterSettings, ThePageSetUpIsKeptInTheStoredValuesOfADeviceModeAndComesBack) {
  const DeviceMode office = DeviceModeOf(OfficeData());
  EXPECT_EQ(office.device_name, "Office");
  // In the order of Stored: landscape 2, A4 9, 2100 by 2970 tenths of a millimetre, three copies,
  // high quality -4, monochrome 1, vertical duplex 2, collated 1. The paper measures stay those of
  // the upright sheet although the orientation is landscape.
  EXPECT_EQ(Stored(office), (std::vector<int>{2, 9, 2100, 2970, 3, -4, 1, 2, 1}));
  ASSERT_TRUE(SavePrinterSettings(OfficeData()));
  EXPECT_EQ(CPrinterSettings::GetDefaultPrinter(), "Office");
  // Read straight from the profile, so the key with the printer's name and the value's name are
  // pinned down as well as the round trip.
  EXPECT_EQ(CProfileSettings::GetProfileInt("Printer\\Office", "PaperSize", 0), 9);

  wxPrintData loaded;
  LoadPrinterSettings(loaded);
  EXPECT_EQ(loaded.GetPrinterName(), "Office");
  EXPECT_EQ(Stored(DeviceModeOf(loaded)), Stored(office));

  // A paper without a number keeps its size.
  DeviceMode custom;
  // The mask names the members that are set; here it is the paper alone, without orientation or
  // copies.
  custom.fields = DeviceMode::kPaperSize | DeviceMode::kPaperLength | DeviceMode::kPaperWidth;
  custom.paper_size = 256;
  custom.paper_width = 1000;
  custom.paper_length = 1500;
  wxPrintData data;
  ApplyDeviceMode(custom, data);
  // The device mode counts in tenths of a millimetre and wxPrintData in whole ones, so 1000 by
  // 1500 arrives as 100 by 150. With wxPAPER_NONE as the id, the size alone describes the paper.
  EXPECT_EQ(data.GetPaperId(), wxPAPER_NONE);
  EXPECT_EQ(data.GetPaperSize(), wxSize(100, 150));
}

// Runs the dialog modally; `act` looks at it from inside its loop and
// ends it with the button it answers.
int RunDialog(CKeloPrintDialog& dialog, const std::function<int(CKeloPrintDialog&)>& act) {
  // Queued before ShowModal because that call blocks until the dialog ends; the modal loop then
  // runs the function. Capturing by reference works since this frame stays alive while the loop
  // runs.
  wxTheApp->CallAfter([&] {
    if (!WaitUntil([&] { return dialog.IsShownOnScreen(); })) return;
    Settle();
    const int button = act(dialog);
    wxCommandEvent press(wxEVT_BUTTON, button);
    // The id that act returns must belong to a control of the dialog, because the result is used
    // without a check. The event starts at the button and travels up to the dialog's handlers as a
    // click's would.
    wxWindow* control = dialog.FindWindow(button);
    press.SetEventObject(control);
    control->GetEventHandler()->ProcessEvent(press);
  });
  return dialog.ShowModal();
}

TEST_F(PrinterSettings, ThePrintDialogShowsThePrintersKeptOptionsOnItsPageAndKeepsThemOnOk) {
  ASSERT_TRUE(SavePrinterSettings(OfficeData()));
  COutputSettings kept;
  ASSERT_TRUE(kept.EnsureStorage());
  // Option 5 is switched off as the mark to look for later; option 4 is left alone and must still
  // be on after the dialog.
  kept.SetOption(5, false);
  ASSERT_TRUE(kept.SaveForPrinter(DeviceModeOf(OfficeData())));

  CKeloPrintDialog dialog(false);
  // Checked before the dialog runs: the constructor alone has already taken up the kept printer.
  EXPECT_EQ(dialog.GetPrintDialogData().GetPrintData().GetPrinterName(), "Office");
  EXPECT_EQ(dialog.GetPrintDialogData().GetMaxPage(), 0xFFFF);
  const int answer = RunDialog(dialog, [](CKeloPrintDialog& shown) {
    EXPECT_TRUE(shown.GetOptionsPage().IsCreated());
    EXPECT_TRUE(Screenshot(&shown, "print-dialog"));
    return wxID_OK;
  });
  EXPECT_EQ(answer, wxID_OK);
  // Through the page and back: the kept options, kept again.
  EXPECT_FALSE(dialog.GetOutputSettings().GetOption(5));
  EXPECT_TRUE(dialog.GetOutputSettings().GetOption(4));
  // A fresh object reads the options back from the profile, independently of what the dialog still
  // holds in memory.
  COutputSettings again;
  ASSERT_TRUE(again.LoadForPrinter(DeviceModeOf(OfficeData())));
  EXPECT_FALSE(again.GetOption(5));
}

TEST_F(PrinterSettings, WithoutTheOptionPageTheDialogShowsThePrinterAloneAndOkKeepsNoOptions) {
  // Two ways to have no page: first the flag suppresses it while its class is registered, and the
  // dialog is confirmed; then the flag is off but the class is gone, and the dialog is cancelled.
  // The order matters, as the class stays unregistered for the rest of the test.
  for (bool unregistered : {false, true}) {
    if (unregistered) profile_.Unregister(kOptionsPageClass);
    CKeloPrintDialog dialog(true);
    dialog.SetNoOptionsPage(!unregistered);
    const int answer = RunDialog(dialog, [&](CKeloPrintDialog& shown) {
      EXPECT_FALSE(shown.GetOptionsPage().IsCreated());
      EXPECT_FALSE(shown.FindWindow(CKeloPrintDialog::kIdPlaceholder)->IsShown());
      if (!unregistered) {
        EXPECT_TRUE(Screenshot(&shown, "print-setup-dialog-without-options"));
      }
      return unregistered ? wxID_CANCEL : wxID_OK;
    });
    EXPECT_EQ(answer, unregistered ? wxID_CANCEL : wxID_OK);
    EXPECT_FALSE(dialog.GetOutputSettings().GetStorage().IsValid());
    // The name depends on the machine and the first pass, so it is asked for rather than assumed.
    const CString printer = CPrinterSettings::GetDefaultPrinter();
    EXPECT_TRUE(CProfileSettings::GetProfileBinary(CString("Printer\\") + printer, "Export").empty());
  }
}

// The destinations are the printers the system lists and, where the job
// allows it, a file; where there is no printer the dialog says so, and a
// print dialog with nothing to print on cannot be confirmed.
TEST_F(PrinterSettings, TheDialogOffersTheSystemsPrintersAndAFileAndSaysWhenThereIsNoPrinter) {
  CPrinterList system;
  // The system reports its printers over time, so the expected list is taken only when the
  // enumeration is complete.
  ASSERT_TRUE(WaitUntil([&] { return system.IsComplete(); }));
  std::vector<std::string> printers;
  for (const CPrinterList::Printer& printer : system.GetPrinters())
    if (!printer.is_virtual) printers.push_back(printer.name);
  for (bool to_file : {true, false}) {
    SCOPED_TRACE(to_file ? "a file allowed" : "no file");
    CKeloPrintDialog dialog(false);
    dialog.SetNoOptionsPage(true);
    dialog.GetPrintDialogData().EnablePrintToFile(to_file);
    std::vector<std::string> expected = printers;
    // Adds the empty name, which stands for the file, after the printers: with printers A and B
    // the list is A, B and the empty name, or just A and B when no file is allowed.
    if (to_file) expected.emplace_back();
    const int answer = RunDialog(dialog, [&](CKeloPrintDialog& shown) {
      // The dialog fills its list from an enumeration of its own, so the comparison waits for it,
      // and the checks below follow.
      EXPECT_TRUE(WaitUntil([&] { return shown.GetDestinations() == expected; }));
      EXPECT_EQ(shown.FindWindow(CKeloPrintDialog::kIdNoPrinter)->IsShown(), printers.empty());
      // Looked at separately because RunDialog sends its event to the button whether or not it is
      // enabled.
      EXPECT_EQ(shown.FindWindow(wxID_OK)->IsEnabled(), !expected.empty());
      if (to_file && printers.empty()) {
        EXPECT_TRUE(Screenshot(&shown, "print-dialog-without-printer"));
      }
      // Has to come before the choice below, since back() needs a list that is not empty.
      if (expected.empty()) return wxID_CANCEL;
      // The last entry is the file when one is allowed and otherwise the last printer, which is
      // why GetPrintToFile must equal to_file afterwards.
      EXPECT_TRUE(kelo::app::testing::ChooseDestination(shown, expected.back()));
      return wxID_OK;
    });
    EXPECT_EQ(answer, expected.empty() ? wxID_CANCEL : wxID_OK);
    EXPECT_EQ(dialog.GetPrintDialogData().GetPrintToFile(), to_file);
    if (!to_file && !printers.empty()) {
      EXPECT_EQ(dialog.GetPrintDialogData().GetPrintData().GetPrinterName().utf8_string(), printers.back());
    }
  }
}

}  // namespace
}  // namespace kelo::app
