// A fresh installation signs with nothing a test injects: the user and
// security engines made from the registry as the program makes them give
// the company its certificate under the installation's own issuer, then a
// user theirs; the user releases a record and exports it as PDF. Tools
// outside the program check every step against the issuer's certificate
// file: openssl the certificates and the record's signature over a digest
// recomputed by a script of its own, pdfsig the PDF's signature; one byte
// changed in the record or in the PDF fails both.
#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "platform/contracts/engine_ids.h"
#include "engines/security/record_signature.h"
#include "engines/security/testing/outside_checker.h"
#include "engines/security/testing/security_test_keys.h"
#include "engines/security/trusted_issuers.h"
#include "export/pdf/export_pdf_interfaces.h"
#include "export/pdf/tests/pdf_module.h"
#include "export/stages/testing/edge_record.h"
#include "platform/crypto/installation_keys.h"
#include "platform/crypto/testing/own_installation.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"
#include "store/kelo_store_record.h"

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreRecord;
using kelo::store::CKeloStoreUser;

namespace kelo::exports::pdf {

using kelo::security::IEngineSecurity;
using kelo::security::IID_IEngineSecurity;
using kelo::security::IID_ISecuritySession;
using kelo::security::ISecuritySession;
using kelo::user::IEngineUser;
using kelo::user::IID_IEngineUser;
using kelo::corelib::CKeloStorage;

namespace {

namespace fs = std::filesystem;
using kelo::crypto::CCertificate;
using kelo::security::fixtures::ChangeADataByte;
using kelo::security::fixtures::OutsideChecker;
using kelo::security::fixtures::PasswordHost;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

constexpr char kCompanyPassword[] = "Cabinet-2026-Lyon";
constexpr char kUserPassword[] = "Premier-Jour-42";

class InstallationSigning : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CoCreateInstance(kelo::user::CLSID_ComEngineUser, nullptr, CLSCTX_ALL, IID_IEngineUser,
                               reinterpret_cast<void**>(&users_)),
              S_OK);
    ASSERT_EQ(users_->Open(CComVariant((folder_.path() / "users.vus").c_str())), S_OK);
    ASSERT_EQ(CoCreateInstance(kelo::security::CLSID_ComEngineSecurity, nullptr, CLSCTX_ALL, IID_IEngineSecurity,
                               reinterpret_cast<void**>(&security_)),
              S_OK);
    CComPtr<IConnectionPointContainer> points;
    ASSERT_EQ(security_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&points)), S_OK);
    CComPtr<IConnectionPoint> point;
    ASSERT_EQ(points->FindConnectionPoint(kelo::security::DIID__IEngineSecurityEvents, &point), S_OK);
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(host_.Get()), &cookie_), S_OK);
    MakeCompany();
    MakeUser();
    ASSERT_EQ(users_->Commit(), S_OK);
  }
  void TearDown() override {
    security_.Release();
    company_ = CKeloStorage();
    user_ = CKeloStorage();
    if (users_) users_->Close();
  }

  // As the company wizard does on a fresh installation: the built-in
  // issuer named, which holds no key here.
  void MakeCompany() {
    CComPtr<IDispatch> made;
    ASSERT_EQ(users_->GetCompany(&made), S_OK);
    CKeloStoreCompany company{CKeloStorage(made.Get())};
    company.SetPropertyText(CKeloStoreCompany::NAME, "Cabinet Dentaire du Lac", false);
    company_ = company.GetStorage();
    host_->new_password = host_->repetition = kCompanyPassword;
    const CComVariant built_in(kelo::security::CTrustedIssuers::BuiltIn().All().front().GetProperty(0).c_str());
    ASSERT_EQ(security_->CreateCertificate(built_in, company_.GetDispatch()), S_OK);
  }
  void MakeUser() {
    CComPtr<IDispatch> made;
    ASSERT_EQ(users_->CreateUser(&made), S_OK);
    CKeloStoreUser user{CKeloStorage(made.Get())};
    user.SetPropertyText(CKeloStoreUser::LAST_NAME, "Morel", false);
    user.SetPropertyText(CKeloStoreUser::FIRST_NAME, "Claire", false);
    ASSERT_TRUE(user.SetMustChangePassword(false, false));
    CComVariant result, hint;
    ASSERT_EQ(users_->Validate(made.Get(), &result, &hint), S_OK);
    user_ = user.GetStorage();
    host_->answers = {kCompanyPassword};
    host_->new_password = host_->repetition = kUserPassword;
    ASSERT_EQ(security_->CreateCertificate(CComVariant(company_.GetDispatch()), user_.GetDispatch()), S_OK);
  }

  CComPtr<ISecuritySession> UserSession() {
    host_->answers = {kUserPassword};
    CComPtr<IDispatch> made;
    EXPECT_EQ(security_->GetSession(company_.GetDispatch(), user_.GetDispatch(), &made), S_OK);
    CComPtr<ISecuritySession> session;
    if (made) made->QueryInterface(IID_ISecuritySession, reinterpret_cast<void**>(&session));
    return session;
  }

  // As a record's release does: of the record class, released, signed.
  void Release(ISecuritySession* session, const CKeloStorage& record) {
    if (!CKeloStoreRecord::IsKindOf(record)) {
      ASSERT_TRUE(record.SetClass(CKeloStoreRecord::GetClassId()));
    }
    const CComVariant subject(record.GetDispatch());
    ASSERT_EQ(session->Clearing(subject), S_OK);
    ASSERT_EQ(session->Sign(subject, nullptr), S_OK);
  }

  // The issuer as the installation keeps it, read from its file only.
  fs::path IssuerPem() { return outside_.IssuerPem(kelo::crypto::InstallationFolder()); }

  // First, so that it outlives everything the test made under it.
  kelo::crypto::testing::OwnInstallation installation_;
  kelo::sys::testing::TempFolder folder_{"kelo_installation_signing"};
  OutsideChecker outside_{folder_.path()};
  CComPtr<IEngineUser> users_;
  CComPtr<IEngineSecurity> security_;
  CComPtr<PasswordHost> host_ = MakeComObject<PasswordHost>();
  DWORD cookie_ = 0;
  CKeloStorage company_;
  CKeloStorage user_;
};

TEST_F(InstallationSigning, OpensslTrustsTheCompanyAndTheUserUnderTheInstallationsIssuer) {
  const fs::path issuer = IssuerPem(), company = outside_.OwnerPem("company", company_),
                 user = outside_.OwnerPem("user", user_);
  const auto subject = RunCommand("openssl x509 -noout -subject -in " + Quoted(issuer));
  EXPECT_NE(subject.output.find("CN = Kelo Installation Issuer "), std::string::npos) << subject.output;
  for (const auto& [intermediate, leaf] : {std::pair{fs::path(), company}, std::pair{company, user}}) {
    const auto verified = outside_.VerifyChain(issuer, intermediate, leaf);
    EXPECT_EQ(verified.status, 0) << leaf << ": " << verified.output;
  }
  // Another installation's issuer vouches for neither.
  kelo::sys::testing::TempFolder elsewhere("kelo_other_issuer");
  const auto other = RunCommand("cd " + Quoted(elsewhere.path()) +
                                " && openssl req -x509 -newkey rsa:2048 -nodes -keyout other.key -out other.pem "
                                "-days 30 -subj '/CN=Kelo Installation Issuer 00000000/O=Kelo' 2>/dev/null && "
                                "openssl verify -CAfile other.pem " + Quoted(company));
  EXPECT_NE(other.status, 0) << other.output;
}

TEST_F(InstallationSigning, AReleasedRecordAndItsPdfVerifyOutsideTheProgramUntilAByteChanges) {
  CComPtr<ISecuritySession> session = UserSession();
  ASSERT_TRUE(session);
  kelo::layout::test::CRecordFile file("record.vrf", true);
  const CKeloStorage record = kelo::layout::test::BuildEdgeRecord(file);
  ASSERT_NO_FATAL_FAILURE(Release(session, record));
  const fs::path issuer = IssuerPem();

  // The record's signer is the user the installation's issuer vouches for.
  const std::optional<CCertificate> signer = kelo::security::ReadSignatoryCertificate(record);
  ASSERT_TRUE(signer);
  const fs::path signer_pem = outside_.Pem("signer", signer->GetCertContext()->encoded());
  const auto chain = outside_.VerifyChain(issuer, outside_.OwnerPem("company", company_), signer_pem);
  EXPECT_EQ(chain.status, 0) << chain.output;
  EXPECT_TRUE(outside_.SignatureVerifies(record, signer_pem));

  const fs::path pdf = folder_.path() / "released.pdf";
  CComPtr<IExport> module = test::CreateExport();
  ASSERT_TRUE(module);
  ASSERT_EQ(module->Export(test::Job(pdf).GetDispatch(), session.Get(), record.GetDispatch()), S_OK);
  const std::string report = outside_.PdfSignatureReport(pdf, issuer);
  EXPECT_NE(report.find("Signature is Valid."), std::string::npos) << report;
  EXPECT_NE(report.find("Total document signed"), std::string::npos) << report;
  EXPECT_NE(report.find("Morel Claire"), std::string::npos) << report;

  // One byte of the device data changed: neither the engine nor openssl
  // over the recomputed digest accepts the signature.
  ASSERT_TRUE(ChangeADataByte(record));
  CComVariant result, hint;
  EXPECT_EQ(security_->Validate(record.GetDispatch(), CComVariant(company_.GetDispatch()), &result, &hint), E_FAIL);
  EXPECT_FALSE(outside_.SignatureVerifies(record, signer_pem));

  // One byte of the PDF's signed text changed: pdfsig no longer finds the
  // signature valid.
  const fs::path changed = outside_.ChangedPdf(pdf, "Morel");
  ASSERT_FALSE(changed.empty());
  const std::string changed_report = outside_.PdfSignatureReport(changed, issuer);
  EXPECT_EQ(changed_report.find("Signature is Valid."), std::string::npos) << changed_report;
  EXPECT_NE(changed_report.find("Signature is Invalid."), std::string::npos) << changed_report;
}

}  // namespace
}  // namespace kelo::exports::pdf
