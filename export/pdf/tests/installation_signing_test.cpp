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
#include <fstream>
#include <iterator>

#include "contracts/engine_ids.h"
#include "corelib/storage_client/kelo_enumerator.h"
#include "engines/security/record_signature.h"
#include "engines/security/strong_room_keys.h"
#include "engines/security/testing/record_tree_dump.h"
#include "engines/security/testing/security_test_keys.h"
#include "engines/security/trusted_issuers.h"
#include "export/pdf/export_pdf_interfaces.h"
#include "export/pdf/tests/pdf_module.h"
#include "export/stages/testing/edge_record.h"
#include "platform/crypto/installation_keys.h"
#include "platform/crypto/testing/own_installation.h"
#include "platform/sys/testing/run_command.h"
#include "platform/sys/testing/temp_folder.h"

namespace kelo::exports::pdf {
namespace {

namespace fs = std::filesystem;
using kelo::crypto::CCertificate;
using kelo::security::fixtures::PasswordHost;
using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

constexpr char kCompanyPassword[] = "Cabinet-2026-Lyon";
constexpr char kUserPassword[] = "Premier-Jour-42";

void WriteBytes(const fs::path& path, std::span<const BYTE> bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<BYTE> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first non-empty stream of the tree outside its signatory.
CKeloStream FirstDataStream(const CKeloStorage& storage) {
  CKeloStreamEnumerator streams(storage.GetStreamEnumerator());
  for (CKeloStream stream = streams.GetFirst(); stream.IsValid(); stream = streams.GetNext())
    if (stream.GetSize() > 0) return stream;
  CKeloStorageEnumerator children(storage.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext()) {
    if (CKeloStoreSignatory::IsKindOf(child)) continue;
    if (CKeloStream found = FirstDataStream(child); found.IsValid()) return found;
  }
  return CKeloStream();
}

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
    if (!CKeloStoreRecord::IsKindOf(record)) ASSERT_TRUE(record.SetClass(CKeloStoreRecord::GetClassId()));
    const CComVariant subject(record.GetDispatch());
    ASSERT_EQ(session->Clearing(subject), S_OK);
    ASSERT_EQ(session->Sign(subject, nullptr), S_OK);
  }

  // A certificate as PEM in the test's folder.
  fs::path Pem(const std::string& name, std::span<const BYTE> encoded) {
    const fs::path der = folder_.path() / (name + ".der"), pem = folder_.path() / (name + ".pem");
    WriteBytes(der, encoded);
    const auto converted = RunCommand("openssl x509 -inform DER -in " + Quoted(der) + " -out " + Quoted(pem));
    EXPECT_EQ(converted.status, 0) << converted.output;
    return pem;
  }
  // The issuer as the installation keeps it, read from its file only.
  fs::path IssuerPem() { return Pem("issuer", ReadBytes(kelo::crypto::InstallationFolder() / "issuer.cer")); }
  fs::path OwnerPem(const std::string& name, const CKeloStorage& owner) {
    CManagedObjectPtr<CKeloStoreStrongRoom> room = CKeloStoreUser::IsKindOf(owner)
                                                       ? CKeloStoreUser(owner).GetStrongRoom(false, false)
                                                       : CKeloStoreCompany(owner).GetStrongRoom(false, false);
    const std::optional<CCertificate> certificate = kelo::security::CStrongRoomKeys::ReadCertificate(room.Get());
    EXPECT_TRUE(certificate);
    return certificate ? Pem(name, certificate->GetCertContext()->encoded()) : fs::path();
  }

  // openssl's verdict on the record's signature over the digest the
  // independent script recomputes from the record as it is now.
  bool SignatureVerifies(const CKeloStorage& record, const fs::path& signer_pem) {
    const fs::path dir = folder_.path();
    std::ofstream(dir / "tree.json") << kelo::security::fixtures::DumpTree(record);
    WriteBytes(dir / "signature.bin", kelo::security::fixtures::RecordSignatureBytes(record));
    const auto digest = RunCommand("/usr/bin/python3 " + Quoted(kelo::security::fixtures::RecordDigestScript()) +
                                   " " + Quoted(dir / "tree.json") + " " + Quoted(dir / "digest.bin"));
    EXPECT_EQ(digest.status, 0) << digest.output;
    const auto verified = RunCommand("openssl x509 -in " + Quoted(signer_pem) + " -pubkey -noout > " +
                                     Quoted(dir / "signer.key.pem") + " && openssl dgst -sha256 -verify " +
                                     Quoted(dir / "signer.key.pem") + " -signature " + Quoted(dir / "signature.bin") +
                                     " " + Quoted(dir / "digest.bin"));
    return digest.status == 0 && verified.status == 0;
  }

  // pdfsig's report on the PDF, trusting the installation's issuer only.
  std::string PdfSignatureReport(const fs::path& pdf, const fs::path& issuer_pem) {
    const fs::path nss = folder_.path() / "nss";
    const std::string db = "sql:" + nss.string();
    if (!fs::exists(nss)) {
      fs::create_directories(nss);
      const auto made = RunCommand("certutil -N -d " + Quoted(db) + " --empty-password && certutil -A -n issuer -t " +
                                   "CT,C,C -d " + Quoted(db) + " -i " + Quoted(issuer_pem));
      EXPECT_EQ(made.status, 0) << made.output;
    }
    return RunCommand("pdfsig -nssdir " + Quoted(db) + " " + Quoted(pdf)).output;
  }

  // First, so that it outlives everything the test made under it.
  kelo::crypto::testing::OwnInstallation installation_;
  kelo::sys::testing::TempFolder folder_{"kelo_installation_signing"};
  CComPtr<IEngineUser> users_;
  CComPtr<IEngineSecurity> security_;
  CComPtr<PasswordHost> host_ = MakeComObject<PasswordHost>();
  DWORD cookie_ = 0;
  CKeloStorage company_;
  CKeloStorage user_;
};

TEST_F(InstallationSigning, OpensslTrustsTheCompanyAndTheUserUnderTheInstallationsIssuer) {
  const fs::path issuer = IssuerPem(), company = OwnerPem("company", company_), user = OwnerPem("user", user_);
  const auto subject = RunCommand("openssl x509 -noout -subject -in " + Quoted(issuer));
  EXPECT_NE(subject.output.find("CN = Kelo Installation Issuer "), std::string::npos) << subject.output;
  const auto verified = RunCommand("openssl verify -CAfile " + Quoted(issuer) + " " + Quoted(company) +
                                   " && openssl verify -CAfile " + Quoted(issuer) + " -untrusted " + Quoted(company) +
                                   " " + Quoted(user));
  EXPECT_EQ(verified.status, 0) << verified.output;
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
  const fs::path signer_pem = Pem("signer", signer->GetCertContext()->encoded());
  const auto chain = RunCommand("openssl verify -CAfile " + Quoted(issuer) + " -untrusted " +
                                Quoted(OwnerPem("company", company_)) + " " + Quoted(signer_pem));
  EXPECT_EQ(chain.status, 0) << chain.output;
  EXPECT_TRUE(SignatureVerifies(record, signer_pem));

  const fs::path pdf = folder_.path() / "released.pdf";
  CComPtr<IExport> module = test::CreateExport();
  ASSERT_TRUE(module);
  ASSERT_EQ(module->Export(test::Job(pdf).GetDispatch(), session.Get(), record.GetDispatch()), S_OK);
  const std::string report = PdfSignatureReport(pdf, issuer);
  EXPECT_NE(report.find("Signature is Valid."), std::string::npos) << report;
  EXPECT_NE(report.find("Total document signed"), std::string::npos) << report;
  EXPECT_NE(report.find("Morel Claire"), std::string::npos) << report;

  // One byte of the device data changed: neither the engine nor openssl
  // over the recomputed digest accepts the signature.
  CKeloStream stream = FirstDataStream(record);
  ASSERT_TRUE(stream.IsValid());
  std::vector<BYTE> bytes(stream.GetSize());
  ASSERT_TRUE(stream.Read(bytes.data(), static_cast<ULONG>(bytes.size()), 0));
  bytes[bytes.size() / 2] ^= 0x01;
  ASSERT_TRUE(stream.SeekToBegin());
  ASSERT_TRUE(stream.Write(bytes.data(), static_cast<ULONG>(bytes.size())));
  CComVariant result, hint;
  EXPECT_EQ(security_->Validate(record.GetDispatch(), CComVariant(company_.GetDispatch()), &result, &hint), E_FAIL);
  EXPECT_FALSE(SignatureVerifies(record, signer_pem));

  // One byte of the PDF's signed text changed: pdfsig no longer finds the
  // signature valid.
  std::vector<BYTE> document = ReadBytes(pdf);
  const std::string text(document.begin(), document.end());
  const std::size_t at = text.find("Morel");
  ASSERT_LT(at, text.find("/Contents <"));
  document[at] = 'N';
  const fs::path changed = folder_.path() / "changed.pdf";
  WriteBytes(changed, document);
  const std::string changed_report = PdfSignatureReport(changed, issuer);
  EXPECT_EQ(changed_report.find("Signature is Valid."), std::string::npos) << changed_report;
  EXPECT_NE(changed_report.find("Signature is Invalid."), std::string::npos) << changed_report;
}

}  // namespace
}  // namespace kelo::exports::pdf
