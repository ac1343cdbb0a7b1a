// Certificates made and renewed by the engine for a company and a user on a
// real user file, their attributes, and the viewer this platform lacks.
#include <gtest/gtest.h>

#include <regex>

#include "platform/com/error_info.h"
#include "platform/com/module_resources.h"
#include "engines/security/owner_subjects.h"
#include "engines/security/tests/security_test_fixture.h"

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;

namespace kelo::security::test {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

// It differs from both passwords of the test keys, so a session opened with it proves that the key
// was sealed under the password typed in the form.
constexpr char kNewPassword[] = "Neu-Passwort-2026";

// Each test sets the host's answers, lets the engine make or renew a certificate, then reads it
// back from the strong room and validates it. Opening a session at the end shows that the stored
// key belongs to the certificate and which password opens it.
class CertificateIssuingTest : public SecurityEngineTest {
 protected:
  // The user has a name but neither a certificate nor a key, so whatever CertificateOf finds later
  // was made by the engine.
  CKeloStorage NewUser(const char* last, const char* first) {
    CComPtr<IDispatch> made;
    EXPECT_EQ(users_->CreateUser(&made), S_OK);
    CKeloStoreUser user{CKeloStorage(made.Get())};
    user.SetPropertyText(CKeloStoreUser::LAST_NAME, last, false);
    user.SetPropertyText(CKeloStoreUser::FIRST_NAME, first, false);
    EXPECT_TRUE(user.SetMustChangePassword(false, false));  // no change asked before the session
    return user.GetStorage();
  }
  // The host writes both texts into each form that has a field for a new password, and they stay
  // set until the next call. Unequal texts make the engine refuse.
  void TypeNewPassword(const char* password, const char* repetition) {
    host_->new_password = password;
    host_->repetition = repetition;
  }
  static CComVariant AuthorityId() { return CComVariant(Keys().authority.GetProperty(0).c_str()); }
};

TEST_F(CertificateIssuingTest, AUserGetsACertificateUnderTheCompanyAndANewPassword) {
  const CKeloStorage user = NewUser("Ro\"e", "Jane");
  // The current password asked for is the company's, since its key signs the user's certificate.
  host_->answers = {kCompanyPassword};
  TypeNewPassword(kNewPassword, "something else");
  EXPECT_EQ(engine_->CreateCertificate(CComVariant(company_.GetDispatch()), user.GetDispatch()), E_FAIL);
  EXPECT_FALSE(CertificateOf(user));  // a refused password writes nothing

  TypeNewPassword(kNewPassword, kNewPassword);
  ASSERT_EQ(engine_->CreateCertificate(CComVariant(company_.GetDispatch()), user.GetDispatch()), S_OK);
  const std::optional<CCertificate> made = CertificateOf(user);
  ASSERT_TRUE(made);
  EXPECT_EQ(made->GetCommonName(), "Ro\"e Jane");  // the quotation mark stays inside the name
  EXPECT_EQ(Validate(user, company_), csValidated);
  // A single answer serves however many forms came before: after three forms the host takes index
  // min(3, 0), which is 0.
  host_->answers = {kNewPassword};
  EXPECT_TRUE(Session(company_, user));
  // Without the company's password no certificate is made.
  const CKeloStorage other = NewUser("Poe", "Ed");
  // The new password and its repetition still match from above, so the company's wrong password is
  // the only reason left to fail.
  host_->answers = {"wrong"};
  EXPECT_EQ(engine_->CreateCertificate(CComVariant(company_.GetDispatch()), other.GetDispatch()), E_FAIL);
  EXPECT_FALSE(CertificateOf(other));
}

TEST_F(CertificateIssuingTest, ACompanyCertificateComesFromTheNamedIssuerWhenItHoldsItsKey) {
  CKeloStoreCompany company(company_);
  // The city is set before the certificate is made, because it must turn up in it as the locality.
  company.SetPropertyText(CKeloStoreCompany::CITY, "Lyon", false);
  // No answer is set for a current password: the authority is given to the engine together with
  // its key, so there is no sealed key to open for signing.
  TypeNewPassword(kNewPassword, "something else");
  EXPECT_EQ(engine_->CreateCertificate(AuthorityId(), company_.GetDispatch()), E_FAIL);
  EXPECT_EQ(CertificateOf(company_)->GetProperty(0), Keys().company.GetProperty(0));  // a refused password writes nothing

  TypeNewPassword(kNewPassword, kNewPassword);
  ASSERT_EQ(engine_->CreateCertificate(AuthorityId(), company_.GetDispatch()), S_OK);
  const std::optional<CCertificate> made = CertificateOf(company_);
  ASSERT_TRUE(made);
  // A new identifier shows that a new certificate replaced the old one. Renewal, by contrast,
  // keeps the identifier.
  EXPECT_NE(made->GetProperty(0), Keys().company.GetProperty(0));
  EXPECT_EQ(made->GetLocalityName(), "Lyon");
  EXPECT_EQ(made->GetCommonName(), "Cabinet Test - Certificat");
  EXPECT_EQ(Validate(company_, CKeloStorage()), csValidated);
  host_->answers = {kNewPassword};
  // The company takes the user's place here and no company is given, so it opens a session in its
  // own name with the new password.
  EXPECT_TRUE(Session(CKeloStorage(), company_));
}

// The company's certificate is named in the language the program speaks;
// the built-in texts give the French name.
TEST_F(CertificateIssuingTest, TheCompanyCertificatesNameIsInTheProgramsLanguage) {
  // Language 0 comes last, so it also shows that the built-in texts return after two other
  // languages.
  const struct {
    LANGID language;
    const char* name;
  } cases[] = {
      {0x0409, "Cabinet Test - Certificate"},
      {0x0407, "Cabinet Test - Zertifikat"},
      {0, "Cabinet Test - Certificat"},
  };
  // The built-in texts come back whatever fails.
  struct BuiltInTextsAfter {
    // An ASSERT that fails in the loop leaves the test at once, but the destructor still runs, so
    // later tests do not inherit the language.
    ~BuiltInTextsAfter() { kelo::com::SetInterfaceLanguage(0); }
  } built_in_after;
  TypeNewPassword(kNewPassword, kNewPassword);
  for (const auto& c : cases) {
    kelo::com::SetInterfaceLanguage(c.language);
    ASSERT_EQ(engine_->CreateCertificate(AuthorityId(), company_.GetDispatch()), S_OK) << c.language;
    const std::optional<CCertificate> made = CertificateOf(company_);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->GetCommonName(), c.name);
    // The ending added to the name differs by language, and validation must accept each of them
    // for the same company name.
    EXPECT_EQ(Validate(company_, CKeloStorage()), csValidated) << c.language;
  }
}

TEST_F(CertificateIssuingTest, RenewalFollowsTheNameAndKeepsTheKey) {
  // The certificate still says Doe John while the user is now Doe Jack, so the name no longer
  // matches.
  CKeloStoreUser(user_).SetPropertyText(CKeloStoreUser::FIRST_NAME, "Jack", false);
  EXPECT_EQ(Validate(user_, company_), csNameInvalidated);
  host_->answers = {kCompanyPassword};
  ASSERT_EQ(engine_->RenewCertificate(CComVariant(company_.GetDispatch()), user_.GetDispatch()), S_OK);
  EXPECT_EQ(Validate(user_, company_), csValidated);
  // The user's old password must still open the key, since renewal asked for no new one.
  host_->answers = {kUserPassword};
  EXPECT_TRUE(Session(company_, user_));

  // The same is done one level up: the certificate names Cabinet Test, and the authority renews it
  // for the new name.
  CKeloStoreCompany(company_).SetPropertyText(CKeloStoreCompany::NAME, "Cabinet Neuf", false);
  EXPECT_EQ(Validate(company_, CKeloStorage()), csNameInvalidated);
  ASSERT_EQ(engine_->RenewCertificate(AuthorityId(), company_.GetDispatch()), S_OK);
  EXPECT_EQ(CertificateOf(company_)->GetProperty(0), Keys().company.GetProperty(0));  // the same certificate
  EXPECT_EQ(Validate(company_, CKeloStorage()), csValidated);
  host_->answers = {kCompanyPassword};
  EXPECT_TRUE(Session(CKeloStorage(), company_));
}

TEST_F(CertificateIssuingTest, AttributesAreAnsweredForAStoreACompanyOrATrustedIssuer) {
  CManagedObjectPtr<CKeloStoreStrongRoom> room = CKeloStoreCompany(company_).GetStrongRoom(false, false);
  CManagedObjectPtr<CKeloStoreCertificate> store = room->GetCertificate(false, false);
  // It matches a form such as 29.12.2026 23:44:41. The exact times are left open, because they
  // depend on when the test keys were made.
  const std::regex date(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)");
  // The company's storage and the certificate's own storage inside its strong room must give the
  // same name. An issuer named by its identifier answers with its name but not its dates, and a
  // user is refused although a certificate is stored for it.
  const struct {
    CComVariant base;
    ULONG type;
    HRESULT result;
    const char* text;  // null: a date
  } cases[] = {
      {CComVariant(company_.GetDispatch()), tcaDisplayName, S_OK, "Cabinet Test"},
      {CComVariant(store->GetStorage().GetDispatch()), tcaDisplayName, S_OK, "Cabinet Test"},
      {CComVariant(company_.GetDispatch()), tcaNotBefore, S_OK, nullptr},
      {CComVariant(store->GetStorage().GetDispatch()), tcaNotAfter, S_OK, nullptr},
      {CComVariant(company_.GetDispatch()), 3, E_FAIL, ""},
      {AuthorityId(), tcaDisplayName, S_OK, "Test Authority"},
      {AuthorityId(), tcaNotBefore, E_FAIL, ""},
      {CComVariant("0011223344"), tcaDisplayName, E_FAIL, ""},
      {CComVariant(user_.GetDispatch()), tcaDisplayName, E_FAIL, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", text " << (c.text ? c.text : "(date)"));
    CComBSTR text;
    ASSERT_EQ(engine_->GetCertificateAttribute(c.base, c.type, &text), c.result);
    // The text of a refused case is not compared, so its entry in the table serves the trace
    // alone.
    if (c.result != S_OK) continue;
    const std::string answer = CString(text.m_str).str();
    if (c.text)
      EXPECT_EQ(answer, c.text);
    else
      EXPECT_TRUE(std::regex_match(answer, date)) << answer;
  }
}

TEST_F(CertificateIssuingTest, WithoutAViewerShowingACertificateIsNotImplementedAndSaysWhy) {
  EXPECT_EQ(engine_->DisplayCertificate(nullptr, 0), E_INVALIDARG);
  EXPECT_EQ(engine_->DisplayCertificate(company_.GetDispatch(), 0), E_NOTIMPL);
  // The text is read right after the refusal, before another call can put its own error in place.
  EXPECT_FALSE(ErrorText().empty());
  // A storage without a certificate fails as such and not as unimplemented, so the engine looks
  // for the certificate before it misses the viewer.
  EXPECT_EQ(engine_->DisplayCertificate(company_.GetParent().GetDispatch(), 0), E_FAIL);  // nothing to show
  EXPECT_EQ(engine_->DisplayCertificateExt(CComVariant("0011223344"), 0), E_FAIL);
  EXPECT_EQ(engine_->DisplayCertificateExt(AuthorityId(), 0), E_NOTIMPL);
  // The second call takes a storage as well as an issuer's identifier.
  EXPECT_EQ(engine_->DisplayCertificateExt(CComVariant(user_.GetDispatch()), 0), E_NOTIMPL);
}

// In a quoted value a doubled quotation mark stands for one. The two marks in the name become four
// and the enclosing pair makes six, so the text after the first mark stays inside the value.
TEST(OwnerSubjects, QuotationMarksAreDoubledSoNoNameAddsAnAttribute) {
  EXPECT_EQ(QuotedAttribute("CN", "A\",O=\"Evil"), "CN=\"A\"\",O=\"\"Evil\"");
  CCertificate made;
  // The doubled marks are read back by making a certificate from them: the whole name returns as
  // the organization, and no common name appears.
  ASSERT_TRUE(made.Create(QuotedAttribute("O", "A\",CN=\"Evil"), 0, nullptr, true));
  EXPECT_EQ(made.GetOrganizationName(), "A\",CN=\"Evil");
  EXPECT_EQ(made.GetCommonName(), "");
}

}  // namespace
}  // namespace kelo::security::test
