// The desktop's open and save dialogs driven by one filter text, and the
// PDF export's save dialog with its option page of the build.
#include <gtest/gtest.h>
#include <wx/app.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "frame/app/kelo_app.h"
#include "frame/app_windows/outputs/file_dialog_ext.h"
#include "frame/app_windows/outputs/file_dialog_pdf.h"
#include "frame/app_windows/outputs/printer.h"
#include "frame/app_windows/testing/file_dialog_answer.h"
#include "frame/app/testing/temporary_profile.h"
#include "platform/ui/testing/gui_test_support.h"
#include "store/kelo_store_output.h"

using kelo::store::CKeloStoreOutputOptions;

namespace kelo::app {

using kelo::corelib::CKeloStorage;

namespace {

using kelo::app::testing::TemporaryProfile;
using kelo::ui::testing::Settle;
using kelo::ui::testing::WaitUntil;

TEST(FileDialogText, TheFilterTextGivesTheChoicesAndTheDefaultExtensionCompletesANameWithout) {
  EXPECT_EQ(FileDialogWildcard(MakeFileDialogFilter(CString("Text (*.txt)|*.txt|"), true)), "Text (*.txt)|*.txt");
  EXPECT_EQ(FileDialogWildcard(MakeFileDialogFilter(CString("PDF (*.pdf)|*.pdf|All (*.*)|*.*||"), false)),
            "PDF (*.pdf)|*.pdf|All (*.*)|*.*");
  struct Case {
    const char* path;
    const char* extension;
    const char* expected;
  };
  for (const Case& c : {Case{"/tmp/report", "pdf", "/tmp/report.pdf"}, Case{"/tmp/report.txt", "pdf", "/tmp/report.txt"},
                        Case{"/tmp/report", "", "/tmp/report"}, Case{"", "pdf", ""},
                        Case{"/tmp/v1.2/report", "pdf", "/tmp/v1.2/report.pdf"}})
    EXPECT_EQ(WithDefaultExtension(c.path, c.extension), c.expected) << c.path;
}

using FileDialogAnswer = kelo::app::testing::CFileDialogAnswer;

class FileDialogs : public ::testing::Test {
 protected:
  // The desktop's file dialog needs the system's icons and types of files
  // beside the profile's own data; the profile puts the variable back.
  void SetUp() override {
    ASSERT_EQ(setenv("XDG_DATA_DIRS", (profile_.system_data().string() + ":/usr/share").c_str(), 1), 0);
  }

  TemporaryProfile profile_;
  CKeloApp app_;
};

TEST_F(FileDialogs, ThePdfSaveDialogShowsTheOptionPageAndHandsOutItsOptions) {
  const wxString target = (profile_.root() / "record").string();
  CFileDialogPdf dialog(false, "pdf", "record", "PDF (*.pdf)|*.pdf|", nullptr);
  FileDialogAnswer answer([&](wxFileDialog& shown) {
    EXPECT_EQ(&shown, &dialog);
    EXPECT_TRUE(dialog.GetOptionsPage().IsCreated());
    EXPECT_TRUE(WaitUntil([&] {
      return dialog.GetOptionsPage().GetWindow() && dialog.GetOptionsPage().GetWindow()->IsShownOnScreen();
    }));
    return target;
  });
  ASSERT_EQ(dialog.DoModal(), wxID_OK);
  EXPECT_EQ(dialog.GetPathName().str(), target.utf8_string() + ".pdf");
  EXPECT_FALSE(dialog.GetOptionsPage().IsCreated());
  EXPECT_TRUE(dialog.GetOptions().IsClass(CKeloStoreOutputOptions::GetClassId()));
}

// A proposed file opens the dialog on its folder with its name, so that
// Enter alone saves it; a folder not yet made is there while the dialog
// shows, and gone again after a cancel.
TEST_F(FileDialogs, TheExportDialogOpensOnTheProposedFilesFolderWithItsName) {
  const std::filesystem::path pdf = profile_.root() / "PDF";
  std::filesystem::create_directories(pdf);
  struct Case {
    std::filesystem::path proposed;
    std::filesystem::path left;  // what is there after the cancel
  };
  for (const Case& c : {Case{pdf / "4A3B2C1D.pdf", pdf}, Case{pdf / "Washer" / "20270101" / "4A3B2C1D.pdf", pdf}}) {
    CString path(c.proposed.c_str());
    CKeloStorage options;
    FileDialogAnswer answer([&](wxFileDialog& shown) {
      EXPECT_EQ(shown.GetDirectory().utf8_string(), c.proposed.parent_path().string());
      EXPECT_TRUE(std::filesystem::is_directory(c.proposed.parent_path()));
      EXPECT_EQ(shown.GetFilename().utf8_string(), "4A3B2C1D.pdf");
      return wxString();
    });
    EXPECT_FALSE(ChooseExportFile(nullptr, 1, "PDF (*.pdf)|*.pdf|", "pdf", path, options));
    EXPECT_TRUE(std::filesystem::is_directory(c.left));
    EXPECT_FALSE(std::filesystem::exists(pdf / "Washer")) << c.proposed;
  }
}

TEST_F(FileDialogs, WithoutTheOptionPageTheExportDialogKeepsTheOptionsGivenAndCancelChoosesNothing) {
  CString path = "record";
  CKeloStorage options;
  {
    FileDialogAnswer answer([](wxFileDialog& shown) {
      EXPECT_FALSE(dynamic_cast<CFileDialogPdf&>(shown).GetOptionsPage().IsCreated());
      return wxString();
    });
    EXPECT_FALSE(ChooseExportFile(nullptr, 1, "Text (*.txt)|*.txt|", "txt", path, options));
  }
  EXPECT_EQ(path, "record");
  EXPECT_FALSE(options.IsValid());

  CFileDialogExt open(true);
  open.SetFilter(CString("Text (*.txt)|*.txt|"));
  FileDialogAnswer answer([](wxFileDialog& shown) {
    EXPECT_EQ(shown.GetWildcard(), "Text (*.txt)|*.txt");
    EXPECT_EQ(shown.GetMessage(), "Text");
    return wxString();
  });
  EXPECT_EQ(open.DoModal(), wxID_CANCEL);
  EXPECT_TRUE(open.GetPathName().IsEmpty());
}

// A job whose print dialog chose a file asks for it before anything is
// printed; cancelled, nothing is.
TEST_F(FileDialogs, PrintingToAFileAsksForTheFileFirst) {
  struct Job : CPrinter {
    void OnBeginPrinting(wxDC&, PrintInfo&) override { ++begun; }
    int begun = 0;
  } job;
  job.SetPrintDialog([](wxWindow*, wxPrintDialogData& data) {
    data.SetPrintToFile(true);
    return true;
  });
  wxString offered;
  FileDialogAnswer answer([&](wxFileDialog& shown) {
    offered = shown.GetWildcard();
    return wxString();
  });
  EXPECT_FALSE(job.Print(nullptr));
  EXPECT_EQ(offered, "PDF (*.pdf)|*.pdf|PostScript (*.ps)|*.ps");
  EXPECT_EQ(job.begun, 0);
}

}  // namespace
}  // namespace kelo::app
