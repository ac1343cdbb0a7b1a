// The users' data sheets: the evidence-of-training file built from a user
// and the company, the print job of several users through the printer
// module of the build on a PostScript file (read back by ghostscript), the
// print dialog that cancels, the user print dialog that offers the added
// and changed users, the certificate's data on the sheet, and the default
// issuer of company certificates.
#include <gtest/gtest.h>
#include <wx/checklst.h>
#include <wx/dcps.h>
#include <wx/print.h>

#include "frame/app_windows/outputs/printer_user.h"
#include "frame/dialogs/users/dialog_user_print.h"
#include "frame/dialogs/users/company_serial.h"
#include "frame/dialogs/users/testing/user_administration_fixture.h"
#include "platform/crypto/capi/crypt_constants.h"
#include "platform/crypto/security/builtin_certificates.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "store/kelo_store_backups.h"

using kelo::store::CKeloStoreFileEvidenceOfTraining;
using kelo::store::CKeloStoreUser;

namespace kelo::dialogs::users_test {

using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

namespace {

using kelo::app::CPrinterUser;
using kelo::app::PrintInfo;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;
using kelo::sys::testing::TempFolder;

constexpr int kPageLimit = 40;

// The job's page loop on a PostScript file, as the printing system runs
// it. Answers the number of pages printed.
int PrintToFile(CPrinterUser& printer, PrintInfo& info, const fs::path& path) {
  wxPrintData data;
  data.SetFilename(path.string());
  data.SetPrintMode(wxPRINT_MODE_FILE);
  data.SetPaperId(wxPAPER_A4);
  wxPostScriptDC dc(data);
  EXPECT_TRUE(dc.IsOk());
  std::unique_ptr<wxPrintout> printout = printer.MakePrintout("Users", info);
  printout->SetDC(&dc);
  printout->SetPPIPrinter(dc.GetPPI().x, dc.GetPPI().y);
  printout->OnPreparePrinting();
  printout->OnBeginPrinting();
  int printed = 0;
  if (printout->OnBeginDocument(1, kPageLimit)) {
    for (int page = 1; page < kPageLimit && printout->HasPage(page); ++page) {
      dc.StartPage();
      EXPECT_TRUE(printout->OnPrintPage(page));
      dc.EndPage();
      ++printed;
    }
    printout->OnEndDocument();
  }
  printout->OnEndPrinting();
  printout->SetDC(nullptr);
  return printed;
}

std::string PrintedText(const fs::path& path) {
  const auto text = RunCommand("gs -q -dNOPAUSE -dBATCH -dSAFER -sDEVICE=txtwrite -sOutputFile=- " + Quoted(path));
  EXPECT_EQ(text.status, 0) << text.output;
  return text.output;
}

class UserSheets : public Administrator {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(Administrator::SetUp());
    ASSERT_NO_FATAL_FAILURE(RegisterPlugin("export_printer.so"));
  }
  // A direct job: no dialog, the default printer.
  static PrintInfo DirectJob(CPrinterUser& printer) {
    PrintInfo info;
    info.direct = true;
    EXPECT_TRUE(printer.OnPreparePrinting(nullptr, info));
    return info;
  }
  TempFolder sheets_folder_{"kelo_user_print"};
};

TEST_F(UserSheets, TheSheetHoldsACopyOfTheUserAndOfTheCompany) {
  const CKeloStorage sheet = kelo::app::BuildEvidenceOfTraining(user_);
  ASSERT_TRUE(sheet.IsValid());
  EXPECT_TRUE(sheet.IsClass(CKeloStoreFileEvidenceOfTraining::GetClassId()));
  const CKeloStorage copy = sheet.GetStorage(user_.GetName().GetString(), sofNoCreate);
  ASSERT_TRUE(copy.IsValid());
  EXPECT_NE(copy.GetUnknown(), user_.GetUnknown());
  EXPECT_EQ(CKeloStoreUser(copy).GetFullName(true), "Doe, John");
  EXPECT_TRUE(sheet.GetStorage(company_.GetName().GetString(), sofNoCreate).IsValid());
  EXPECT_FALSE(kelo::app::BuildEvidenceOfTraining(CKeloStorage()).IsValid());
}

TEST_F(UserSheets, UsersPrintInOneJobOneSheetAfterTheOtherInTheOrderAdded) {
  CPrinterUser printer(carl_);
  printer.AddUser(CKeloStorage());
  printer.AddUser(user_);
  EXPECT_EQ(printer.GetUserCount(), 2u);
  PrintInfo info = DirectJob(printer);
  const fs::path path = sheets_folder_ / "users.ps";
  const int pages = PrintToFile(printer, info, path);
  EXPECT_GE(pages, 2);
  EXPECT_LT(pages, kPageLimit - 1);
  EXPECT_FALSE(printer.HasModule());
  const std::string text = PrintedText(path);
  const size_t carl = text.find("Dorn");
  const size_t john = text.find("Doe");
  EXPECT_NE(carl, std::string::npos) << text;
  EXPECT_NE(john, std::string::npos) << text;
  EXPECT_LT(carl, john) << text;

  // One user's sheet alone has fewer pages than the job of both.
  CPrinterUser one(carl_);
  PrintInfo single = DirectJob(one);
  EXPECT_LT(PrintToFile(one, single, sheets_folder_ / "carl.ps"), pages);
}

// The printed text without its blanks and line ends, where a value the
// sheet wraps reads as one.
std::string Joined(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; }),
             text.end());
  return text;
}

TEST_F(UserSheets, TheSheetCarriesTheCertificatesSerialAndFingerprintWhereTheSecurityEngineGivesThem) {
  const kelo::crypto::CCertificate& john = Keys().user;
  const std::string serial = john.GetSerialText(kelo::crypto::CCertificate::kSerialReversed, 1);
  const std::string sha256 = john.GetThumbprint(kelo::crypto::CALG_SHA_256, 1);
  ASSERT_FALSE(serial.empty());
  ASSERT_FALSE(sha256.empty());
  struct Case {
    const char* what;
    bool with_security;
  };
  for (const Case c : {Case{"with the security engine", true}, Case{"without it", false}}) {
    SCOPED_TRACE(c.what);
    if (!c.with_security) {
      engines_ = MakeComObject<kelo::app::testing::FakeEngineHost>();
      engines_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
      engines_->Add(kelo::engines::kProgIdEngineProtocol, protocol_.Get());
      app_.SetEngineHost(engines_.Get());
    }
    const CKeloStorage sheet = kelo::app::BuildEvidenceOfTraining(user_);
    ASSERT_TRUE(sheet.IsValid());
    EXPECT_EQ(sheet.GetStorage("ShelfCertificate", sofNoCreate).IsValid(), c.with_security);
    EXPECT_TRUE(sheet.GetStorage(user_.GetName().GetString(), sofNoCreate).IsValid());
    EXPECT_TRUE(sheet.GetStorage(company_.GetName().GetString(), sofNoCreate).IsValid());

    CPrinterUser printer(user_);
    PrintInfo info = DirectJob(printer);
    const fs::path path = sheets_folder_ / (c.with_security ? "certificate.ps" : "no-security.ps");
    EXPECT_GE(PrintToFile(printer, info, path), 1);
    const std::string text = PrintedText(path);
    EXPECT_NE(text.find("Doe"), std::string::npos) << text;
    const std::string joined = Joined(text);
    EXPECT_EQ(joined.find(Joined(serial)) != std::string::npos, c.with_security) << serial << "\n" << text;
    EXPECT_EQ(joined.find(Joined(sha256)) != std::string::npos, c.with_security) << sha256 << "\n" << text;
  }
}

TEST_F(UserSheets, WithoutUsersOrWithoutTheModuleTheFirstPageEndsTheJob) {
  CPrinterUser nobody;
  PrintInfo info = DirectJob(nobody);
  EXPECT_EQ(PrintToFile(nobody, info, sheets_folder_ / "nobody.ps"), 1);
  EXPECT_EQ(info.max_page, 1u);

  const fs::path bin = fs::read_symlink("/proc/self/exe").parent_path();
  ASSERT_EQ(std::system(((bin / "kelo_regsvr").string() + " -u " + Quoted(bin / "export_printer.so") + " >/dev/null").c_str()),
            0);
  CPrinterUser unprinted(user_);
  PrintInfo other = DirectJob(unprinted);
  EXPECT_EQ(PrintToFile(unprinted, other, sheets_folder_ / "no-module.ps"), 1);
  EXPECT_FALSE(unprinted.HasModule());
}

TEST_F(UserSheets, ACancelledPrintDialogPrintsNothingAndTheSheetsAreAlwaysUpright) {
  CPrinterUser printer(user_);
  int asked = 0;
  printer.SetPrintDialog([&](wxWindow*, wxPrintDialogData& data) {
    ++asked;
    EXPECT_FALSE(data.GetEnableSelection());
    EXPECT_FALSE(data.GetEnablePageNumbers());
    EXPECT_FALSE(data.GetEnablePrintToFile());
    return false;
  });
  EXPECT_FALSE(printer.Print(view_));
  EXPECT_EQ(asked, 1);
  EXPECT_FALSE(printer.HasModule());

  printer.SetPrintDialog([](wxWindow*, wxPrintDialogData& data) {
    data.GetPrintData().SetOrientation(wxLANDSCAPE);
    return true;
  });
  PrintInfo info;
  ASSERT_TRUE(printer.OnPreparePrinting(view_, info));
  EXPECT_EQ(info.dialog_data.GetPrintData().GetOrientation(), wxPORTRAIT);
}

// The dialog's job printed to a file instead of through the print dialog.
class RecordingUserPrint : public CDialogUserPrint {
 public:
  using CDialogUserPrint::CDialogUserPrint;
  std::vector<std::string> printed;

 protected:
  bool PrintUsers(CPrinterUser& printer) override {
    for (ULONG index = 0; index < printer.GetUserCount(); ++index) {
      const CKeloStorage sheet = printer.GetStorage(index);
      CKeloStorageEnumerator children(sheet.GetStorageEnumerator());
      for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
        if (CKeloStoreUser::IsKindOf(child)) printed.push_back(CKeloStoreUser(child).GetFullName(true).str());
    }
    return true;
  }
};

// Shows the dialog modally; `act` looks at its list and closes it.
std::vector<std::string> RunOffer(RecordingUserPrint& dialog, const std::string& screenshot,
                                  const std::function<void(wxCheckListBox*)>& act, std::vector<std::string>& listed) {
  wxTheApp->CallAfter([&] {
    if (!WaitUntil([&] { return dialog.IsShownOnScreen(); })) return;
    Settle();
    wxCheckListBox* list = dialog.GetList();
    for (unsigned int item = 0; item < list->GetCount(); ++item)
      listed.push_back(FromWx(list->GetString(item)).str() + (list->IsChecked(item) ? " [x]" : " [ ]"));
    if (!screenshot.empty()) {
      EXPECT_TRUE(Screenshot(&dialog, screenshot));
    }
    act(list);
    wxCommandEvent ok(wxEVT_BUTTON, IDOK);
    ok.SetEventObject(dialog.GetControl(IDOK));
    dialog.GetControl(IDOK)->GetEventHandler()->ProcessEvent(ok);
  });
  EXPECT_EQ(dialog.DoModal(nullptr), IDOK);
  return dialog.printed;
}

TEST_F(UserSheets, TheOfferListsAddedAndChangedUsersTickedAndPrintsTheTickedOnes) {
  const std::vector<CUserFileWorkingSet::Change> changes = {{CUserFileWorkingSet::kRemoved, carl_},
                                                            {CUserFileWorkingSet::kChanged, user_},
                                                            {CUserFileWorkingSet::kAdded, carl_}};
  {
    RecordingUserPrint dialog;
    dialog.SetChanges(changes);
    ASSERT_TRUE(dialog.HasUsers());
    std::vector<std::string> listed;
    const auto printed = RunOffer(dialog, "user-print-offer", [](wxCheckListBox*) {}, listed);
    EXPECT_EQ(listed, (std::vector<std::string>{"Doe, John [x]", "Dorn, Carl [x]"}));
    EXPECT_EQ(printed, (std::vector<std::string>{"Doe, John", "Dorn, Carl"}));
  }
  {
    RecordingUserPrint dialog;
    dialog.SetChanges(changes);
    std::vector<std::string> listed;
    const auto printed = RunOffer(
        dialog, "", [](wxCheckListBox* list) { for (unsigned int item = 0; item < list->GetCount(); ++item) list->Check(item, false); },
        listed);
    EXPECT_TRUE(printed.empty());
  }
  RecordingUserPrint removed_only;
  removed_only.SetChanges({{CUserFileWorkingSet::kRemoved, carl_}});
  EXPECT_FALSE(removed_only.HasUsers());
  removed_only.SetChanges({});
  EXPECT_FALSE(removed_only.HasUsers());
}

TEST_F(UserSheets, CompanyCertificatesAreMadeUnderTheMachinesIssuerElseUnderTheDefaultOne) {
  const CString fallback = app_.GetDefaultCertificate();
  EXPECT_EQ(fallback.GetLength(), 20);
  EXPECT_EQ(fallback.str(), std::string(kelo::crypto::security::kDefaultCertificateIdentifier));
  EXPECT_EQ(fallback.str().find_first_not_of("0123456789ABCDEF"), std::string::npos);
  EXPECT_EQ(GetInstallationIssuerSerial(app_), fallback);
  ASSERT_NO_FATAL_FAILURE(TrustInstallationIssuer());
  EXPECT_EQ(GetInstallationIssuerSerial(app_), CString(Keys().authority.GetProperty(0).c_str()));
}

}  // namespace
}  // namespace kelo::dialogs::users_test
