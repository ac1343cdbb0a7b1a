// The installation's issuer: made by the engine with the first company
// certificate on an installation whose issuers hold no key, kept sealed
// beside the installation's secret, issuing every company certificate of
// the installation and trusted for its chains (openssl verifies them), its
// own on every installation, never replaced once its key no longer opens;
// and the PFX files of a site with its own authority.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/corelib/variants/com_safe_array_ext.h"
#include "engines/security/installation_issuer.h"
#include "engines/security/tests/security_test_fixture.h"
#include "platform/crypto/installation_keys.h"
#include "platform/sys/testing/run_command.h"

namespace kelo::security::test {

using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;

namespace {

using kelo::sys::testing::Quoted;
using kelo::sys::testing::RunCommand;

constexpr char kCompanyKeyPassword[] = "Cabinet-2026-Lyon";
constexpr char kNewUserPassword[] = "Premier-Jour-42";
// It contains spaces, which is why the openssl script puts it in single quotes.
constexpr char kPfxPassword[] = "site pfx 7";

// Narrows the engine's UTF-16 texts for failure messages and for searching. The fragments searched
// for are plain ASCII, so a match does not depend on how accented letters are converted.
std::string Ansi(const std::u16string& text) { return CString(text.c_str()).str(); }

// Starts from an engine that trusts the built-in issuers only and an installation that has no
// issuer yet. The tests create certificates through the engine, look at the issuer through
// CInstallationIssuer, and let openssl judge the same certificates independently.
class InstallationIssuerTest : public SecurityEngineTest {
 protected:
  void SetUp() override {
    SecurityEngineTest::SetUp();
    // As the engine module starts: the maker's issuers, none with a key.
    engine_->TrustIssuers(CTrustedIssuers::BuiltIn());
    // Both prompts for a new password get the same text, so that the repetition agrees with the
    // first entry.
    host_->new_password = host_->repetition = kCompanyKeyPassword;
  }

  // Property 0 identifies a certificate, and property 1 of a certificate it issued repeats it.
  // Given the id of a built-in issuer, which has no key here, CreateCertificate turns to the
  // installation's own issuer.
  static CComVariant BuiltInId() {
    return CComVariant(CTrustedIssuers::BuiltIn().All().front().GetProperty(0).c_str());
  }
  // The user's certificate made anew under the company, after the company
  // password and the user's first password.
  HRESULT MakeUserCertificate() {
    // The answer opens the company's key, which signs the user's certificate; the new password
    // then protects the user's own key. The company password is put back before returning, because
    // later company certificates in the same test are created with it.
    host_->answers = {kCompanyKeyPassword};
    host_->new_password = host_->repetition = kNewUserPassword;
    const HRESULT made = engine_->CreateCertificate(CComVariant(company_.GetDispatch()), user_.GetDispatch());
    host_->new_password = host_->repetition = kCompanyKeyPassword;
    return made;
  }
  fs::path Pem(const std::string& name, const CCertificate& certificate) {
    const fs::path der = folder_.path() / (name + ".der"), pem = folder_.path() / (name + ".pem");
    const auto encoded = certificate.GetCertContext()->encoded();
    // The stream is a temporary that is closed, and so flushed, at the end of this statement.
    // openssl therefore finds the complete file when it runs next.
    std::ofstream(der, std::ios::binary).write(reinterpret_cast<const char*>(encoded.data()),
                                               static_cast<std::streamsize>(encoded.size()));
    EXPECT_EQ(RunCommand("openssl x509 -inform DER -in " + Quoted(der) + " -out " + Quoted(pem)).status, 0);
    return pem;
  }
  fs::path IssuerFile(const char* name) const { return installation_.folder() / name; }
};

TEST_F(InstallationIssuerTest, TheFirstCompanyCertificateMakesTheIssuerThatThenIssuesEveryOne) {
  // The rest of the test depends on this start: with an issuer already present, the next call
  // would not show that one is made.
  EXPECT_FALSE(CInstallationIssuer::Load());
  ASSERT_EQ(engine_->CreateCertificate(BuiltInId(), company_.GetDispatch()), S_OK) << Ansi(ErrorText());
  const std::optional<CCertificate> issuer = CInstallationIssuer::Load();
  ASSERT_TRUE(issuer);
  for (const char* file : {"issuer.cer", "issuer.key", "seal.key"}) {
    SCOPED_TRACE(file);
    // The comparison is exact, read and write for the owner and nothing else; one extra bit for
    // the group or others fails it.
    EXPECT_EQ(fs::status(IssuerFile(file)).permissions(), fs::perms(0600));
  }
  // Kept beside the installation's secret, sealed under it: the key is no
  // clear key, and it opens under the installation's pass phrase only.
  const fs::path key = IssuerFile("issuer.key");
  // openssl is given an empty pass phrase, so a zero status would mean that the key is stored in
  // clear or sealed under nothing. Open, below, must succeed on the same file.
  EXPECT_NE(RunCommand("openssl pkey -inform DER -in " + Quoted(key) + " -noout -passin pass:").status, 0);
  EXPECT_TRUE(CInstallationIssuer::Open());

  const std::optional<CCertificate> company = CertificateOf(company_);
  ASSERT_TRUE(company);
  EXPECT_EQ(company->GetProperty(1), issuer->GetProperty(0));
  EXPECT_EQ(Validate(company_, CKeloStorage()), csValidated);
  // The issuer must remain valid more than 3,650 days beyond the end of the company certificate it
  // has just issued, so that it can go on issuing for years without being the first to expire.
  EXPECT_GT(issuer->GetValidTo() - company->GetValidTo(), COleDateTimeSpan(365 * 10, 0, 0, 0));

  // What the authority is: a self-signed CA of 3072 bits on SHA-256 that
  // signs certificates and CRLs and nothing else.
  const fs::path issuer_pem = Pem("issuer", *issuer);
  const auto text = RunCommand("openssl x509 -noout -text -in " + Quoted(issuer_pem));
  ASSERT_EQ(text.status, 0) << text.output;
  // The subject is searched with a trailing space because a part that differs between
  // installations follows it.
  for (const char* expected : {"Signature Algorithm: sha256WithRSAEncryption", "Public-Key: (3072 bit)", "CA:TRUE",
                               "Certificate Sign, CRL Sign", "Subject: CN = Kelo Installation Issuer "}) {
    EXPECT_NE(text.output.find(expected), std::string::npos) << expected << "\n" << text.output;
  }
  EXPECT_EQ(text.output.find("Digital Signature"), std::string::npos) << text.output;
  EXPECT_EQ(issuer->GetProperty(0).size(), 20u);

  // The same issuer issues the next company certificate and the users'.
  const std::vector<BYTE> kept(issuer->GetCertContext()->encoded().begin(), issuer->GetCertContext()->encoded().end());
  // An empty variant names no issuer and leads to the installation's issuer just as the built-in
  // id did. The company certificate is replaced here, so the user's certificate has to be made
  // afterwards to hang from the new one.
  ASSERT_EQ(engine_->CreateCertificate(CComVariant(), company_.GetDispatch()), S_OK) << Ansi(ErrorText());
  EXPECT_EQ(CertificateOf(company_)->GetProperty(1), issuer->GetProperty(0));
  const std::optional<CCertificate> again = CInstallationIssuer::Load();
  ASSERT_TRUE(again);
  const auto encoded = again->GetCertContext()->encoded();
  EXPECT_EQ(std::vector<BYTE>(encoded.begin(), encoded.end()), kept);
  ASSERT_EQ(MakeUserCertificate(), S_OK);
  EXPECT_EQ(Validate(user_, company_), csValidated);

  // openssl trusts the chain from the installation's issuer down.
  const fs::path company_pem = Pem("company", *CertificateOf(company_));
  const fs::path user_pem = Pem("user", *CertificateOf(user_));
  // The company is verified directly under the issuer, then the user with the company passed as an
  // untrusted intermediate, so only the installation's issuer acts as anchor. The commands are
  // joined with &&, so a failure of either shows in the status.
  const auto verified = RunCommand("openssl verify -CAfile " + Quoted(issuer_pem) + " " + Quoted(company_pem) +
                                   " && openssl verify -CAfile " + Quoted(issuer_pem) + " -untrusted " +
                                   Quoted(company_pem) + " " + Quoted(user_pem));
  EXPECT_EQ(verified.status, 0) << verified.output;

  // A signing session's chain runs up to it, and its name is answered.
  host_->answers = {kNewUserPassword};
  CComPtr<ISecuritySession2> session = Session(company_, user_);
  ASSERT_TRUE(session);
  CComVariant chain;
  ASSERT_EQ(session->GetCertificates(&chain), S_OK);
  EXPECT_EQ(chain.parray->rgsabound[0].cElements, 6u);
  CComBSTR name;
  ASSERT_EQ(engine_->GetCertificateAttribute(CComVariant(issuer->GetProperty(0).c_str()), tcaDisplayName, &name),
            S_OK);
  // A search backwards from position 0 can only match at the start, which makes this a prefix
  // test.
  EXPECT_EQ(CString(name.m_str).str().rfind("Kelo Installation Issuer ", 0), 0u);
}

TEST_F(InstallationIssuerTest, EveryInstallationHasAnIssuerOfItsOwn) {
  ASSERT_EQ(engine_->CreateCertificate(BuiltInId(), company_.GetDispatch()), S_OK) << Ansi(ErrorText());
  const std::optional<CCertificate> first = CInstallationIssuer::Load();
  ASSERT_TRUE(first);
  {
    // While this object lives, the issuer is looked up in another installation; at the closing
    // brace the first one is in force again. The company's storage and the engine stay the same
    // throughout, so a change in the result comes from the installation alone.
    kelo::crypto::testing::OwnInstallation other;
    EXPECT_NE(Validate(company_, CKeloStorage()), csValidated) << "the other installation trusts no such issuer";
    const std::optional<CCertificate> second = CInstallationIssuer::Make();
    ASSERT_TRUE(second);
    EXPECT_NE(second->GetProperty(0), first->GetProperty(0));
    EXPECT_NE(second->GetFriendlyName(), first->GetFriendlyName());
    // A different key matters most: with a shared one, a certificate from one installation could
    // verify under the issuer of the other.
    EXPECT_NE(second->GetPublicKeyText(0), first->GetPublicKeyText(0));
    EXPECT_FALSE(CInstallationIssuer::Make()) << "an installation makes one issuer only";
  }
  EXPECT_EQ(Validate(company_, CKeloStorage()), csValidated);
}

TEST_F(InstallationIssuerTest, AnIssuerWhoseKeyNoLongerOpensIsNeverReplaced) {
  ASSERT_EQ(engine_->CreateCertificate(BuiltInId(), company_.GetDispatch()), S_OK) << Ansi(ErrorText());
  const std::string serial = CInstallationIssuer::Load()->GetProperty(0);
  // Another secret: the sealed key no longer opens.
  fs::remove(IssuerFile("seal.key"));
  // With its file gone, the call produces a new secret. The key file of the issuer is still there
  // but sealed under the old one, which is the situation the test needs.
  ASSERT_TRUE(kelo::crypto::InstallationSealKey());
  EXPECT_FALSE(CInstallationIssuer::Open());
  // The creation has to fail rather than make a new issuer, since replacing it would take away the
  // trust in the certificates already issued.
  EXPECT_EQ(engine_->CreateCertificate(BuiltInId(), company_.GetDispatch()), E_FAIL);
  EXPECT_FALSE(ErrorText().empty());
  // Load needs only the certificate, not the key, so it still answers where Open does not. The
  // same holds for Validate below, since verifying a signature takes just the public key.
  EXPECT_EQ(CInstallationIssuer::Load()->GetProperty(0), serial);
  EXPECT_EQ(Validate(company_, CKeloStorage()), csValidated) << "what it issued is still trusted";
}

// A site's own authority, made with openssl: a CA and a company
// certificate it issued (with the standard authority key identifier), in
// PFX files of their own.
class SitePfxTest : public InstallationIssuerTest {
 protected:
  void SetUp() override {
    InstallationIssuerTest::SetUp();
    // The script builds four PFX files. The authority file holds the site's certificate and key;
    // the company file holds the company's certificate and key plus the site's certificate;
    // company-alone leaves the site's certificate out; leaf holds a certificate that is no CA and
    // names another organisation. The company certificate is a CA because it has to issue user
    // certificates, and its organisation equals the company's name, which Validate compares. The
    // extension files are written before the commands that read them.
    const std::string d = Quoted(folder_.path());
    const std::string script =
        "cd " + d + " && printf 'basicConstraints=critical,CA:TRUE\\nkeyUsage=keyCertSign,cRLSign,digitalSignature\\n"
        "authorityKeyIdentifier=keyid,issuer:always\\n' > company.ext && "
        "openssl req -x509 -newkey rsa:3072 -nodes -keyout site.key -out site.pem -days 3650 -subj "
        "'/CN=Site Authority/O=Clinique du Parc IT' -sha256 2>/dev/null && "
        "openssl req -newkey rsa:3072 -nodes -keyout company.key -out company.csr -subj "
        "'/CN=Cabinet Test - Certificat/O=Cabinet Test' 2>/dev/null && "
        "openssl x509 -req -in company.csr -CA site.pem -CAkey site.key -CAcreateserial -days 365 -sha256 "
        "-extfile company.ext -out company.pem 2>/dev/null && "
        "openssl pkcs12 -export -inkey site.key -in site.pem -out authority.pfx -passout pass:'" +
        std::string(kPfxPassword) + "' && openssl pkcs12 -export -inkey company.key -in company.pem -certfile site.pem "
        "-out company.pfx -passout pass:'" + kPfxPassword + "' && openssl pkcs12 -export -inkey company.key -in "
        "company.pem -out company-alone.pfx -passout pass:'" + kPfxPassword + "' && "
        "printf 'basicConstraints=CA:FALSE\n' > leaf.ext && openssl req -newkey rsa:3072 -nodes -keyout leaf.key "
        "-out leaf.csr -subj '/CN=Someone/O=Someone Else' 2>/dev/null && openssl x509 -req -in leaf.csr -CA site.pem "
        "-CAkey site.key -days 365 -sha256 -extfile leaf.ext -out leaf.pem 2>/dev/null && openssl pkcs12 -export "
        "-inkey leaf.key -in leaf.pem -certfile site.pem -out leaf.pfx -passout pass:'" + kPfxPassword + "'";
    // The steps are joined with &&, so one status covers them all and a failed step stops the test
    // before a file is used.
    const auto made = RunCommand(script);
    ASSERT_EQ(made.status, 0) << made.output;
  }
  CComVariant PfxBytes(const char* name) {
    std::ifstream in(folder_.path() / name, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CComVariant value;
    EXPECT_TRUE(CComSafeArrayExt::FromBytes(&value, bytes.data(), static_cast<ULONG>(bytes.size())));
    return value;
  }
  // A byte array in place of an issuer id makes CreateCertificate import a PFX file. The host's
  // answer is the password that opens it.
  HRESULT Import(const char* name, const char* password = kPfxPassword) {
    host_->answers = {password};
    return engine_->CreateCertificate(PfxBytes(name), company_.GetDispatch());
  }
  fs::path SitePem() const { return folder_.path() / "site.pem"; }
};

TEST_F(SitePfxTest, ASitesAuthorityBecomesTheInstallationsIssuerAndIssuesTheCompany) {
  ASSERT_EQ(Import("authority.pfx"), S_OK) << Ansi(ErrorText());
  // Open succeeds because the file brought the authority's key along; Load alone would not show
  // that.
  const std::optional<CCertificate> issuer = CInstallationIssuer::Open();
  ASSERT_TRUE(issuer);
  EXPECT_EQ(issuer->GetCommonName(), "Site Authority");
  EXPECT_EQ(Validate(company_, CKeloStorage()), csValidated);
  const fs::path company_pem = Pem("issued", *CertificateOf(company_));
  // The file openssl itself wrote for the site is the anchor, so this also shows that the company
  // certificate was signed with the site's key and not with one made here.
  const auto verified = RunCommand("openssl verify -CAfile " + Quoted(SitePem()) + " " + Quoted(company_pem));
  EXPECT_EQ(verified.status, 0) << verified.output;
  ASSERT_EQ(MakeUserCertificate(), S_OK);
  EXPECT_EQ(Validate(user_, company_), csValidated);
}

TEST_F(SitePfxTest, ASitesCompanyCertificateIsKeptWithItsKeyAndItsIssuerTrusted) {
  ASSERT_EQ(Import("company.pfx"), S_OK) << Ansi(ErrorText());
  const std::optional<CCertificate> company = CertificateOf(company_);
  ASSERT_TRUE(company);
  EXPECT_EQ(company->GetCommonName(), "Cabinet Test - Certificat");
  EXPECT_EQ(Validate(company_, CKeloStorage()), csValidated);
  EXPECT_TRUE(CInstallationIssuer::Load());
  // Load and Open differ here on purpose: the certificate of the site's authority was in the file
  // and is trusted, but its key was not, so nothing can be issued with it.
  EXPECT_FALSE(CInstallationIssuer::Open()) << "the site's authority keeps its key";
  ASSERT_EQ(MakeUserCertificate(), S_OK) << "the company's key came with it";
  EXPECT_EQ(Validate(user_, company_), csValidated);
  // A new company certificate would need the site's key: none is made.
  EXPECT_EQ(engine_->CreateCertificate(BuiltInId(), company_.GetDispatch()), E_FAIL);
  // The refused creation must leave the imported company certificate in place.
  EXPECT_EQ(CertificateOf(company_)->GetProperty(0), company->GetProperty(0));
}

TEST_F(SitePfxTest, FilesThatBringNothingUsableChangeNothing) {
  // The fixture already gives the company a certificate; its id shows after each refusal whether
  // it was touched.
  const std::string before = CertificateOf(company_)->GetProperty(0);
  const struct {
    const char* file;
    const char* password;
    const char* reason;
  } cases[] = {
      {"authority.pfx", "wrong", "ne s'ouvre pas"},
      {"company-alone.pfx", kPfxPassword, "manque dans le fichier"},
      {"leaf.pfx", kPfxPassword, "ni une autorit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    EXPECT_EQ(Import(c.file, c.password), E_FAIL);
    EXPECT_NE(Ansi(ErrorText()).find(c.reason), std::string::npos) << Ansi(ErrorText());
    EXPECT_EQ(CertificateOf(company_)->GetProperty(0), before);
    // No issuer may remain from a refused file, which also means that each case starts from the
    // same state as the first.
    EXPECT_FALSE(CInstallationIssuer::Load());
  }
}

}  // namespace
}  // namespace kelo::security::test
