// Certificate states: rated against their issuers with certificates made
// at test time, and computed and stored by the engine's Validate for a
// company, a user list and a user.
#include <gtest/gtest.h>

#include "platform/sys/clock.h"
#include "engines/security/certificate_states.h"
#include "engines/security/tests/security_test_fixture.h"
#include "store/kelo_store_certificate.h"

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;
using kelo::store::CKeloStoreUsers;

namespace kelo::security::test {

using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

// One day is 86,400 seconds of 10,000,000 ticks each, the unit of the certificate's not_before and
// not_after, so the tests can add it to them or subtract it directly.
constexpr ULONGLONG kDay = 864000000000ULL;  // in 100-nanosecond units

// The certificate with the last byte of its signature changed.
CCertificate Tampered(const CCertificate& original) {
  const auto encoded = original.GetCertContext()->encoded();
  std::vector<BYTE> bytes(encoded.begin(), encoded.end());
  // The signature is the last field of an encoded certificate, so the last byte belongs to it. An
  // XOR with a nonzero value is bound to change that byte, while the length and everything before
  // it stay as they were: the copy still decodes, with the same issuer, serial number and dates.
  bytes.back() ^= 0x5A;
  CCertificate changed;
  EXPECT_TRUE(changed.CreateFromEncoded(bytes));
  return changed;
}

TEST(CertificateStates, ACertificateIsRatedByIssuerAndSignatureBeforeItsTime) {
  const CCertificate tampered_user = Tampered(Keys().user);
  CCertificate stranger;
  ASSERT_TRUE(stranger.Create("O=Cabinet Test", 0, nullptr, true));
  const CCertificate tampered_stranger = Tampered(stranger);
  // The moments to rate at are taken from the certificate itself, so the outcome does not depend
  // on the day the test runs.
  const ULONGLONG valid_from = Keys().user.GetCertContext()->info().not_before;
  const ULONGLONG valid_to = Keys().user.GetCertContext()->info().not_after;
  // Either pointer may be null. A row gives the moment of rating and the one state expected for
  // it, which fixes the precedence: at valid_to plus one day the intact certificate is csExpired,
  // but the tampered one is csSignatureInvalidated.
  const struct {
    const char* what;
    const CCertificate* certificate;
    const CCertificate* issuer;
    ULONGLONG now;
    ULONG state;
  } cases[] = {
      {"no certificate", nullptr, &Keys().company, valid_from + kDay, csInvalidated},
      {"valid", &Keys().user, &Keys().company, valid_from + kDay, csValidated},
      {"before its validity", &Keys().user, &Keys().company, valid_from - kDay, csNotYetValid},
      {"after its validity", &Keys().user, &Keys().company, valid_to + kDay, csExpired},
      {"another issuer", &Keys().user, &Keys().authority, valid_from + kDay, csSerialNumberInvalidated},
      {"no issuer", &Keys().user, nullptr, valid_from + kDay, csSerialNumberInvalidated},
      {"a changed signature", &tampered_user, &Keys().company, valid_from + kDay, csSignatureInvalidated},
      // Issuer and signature come first: an expired forgery is a forgery.
      {"a changed signature, expired", &tampered_user, &Keys().company, valid_to + kDay, csSignatureInvalidated},
      {"self-signed against itself", &stranger, &stranger, valid_from + kDay, csValidated},
  };
  // The zero start is replaced before each rating. The clock is declared before the override that
  // refers to it and so outlives it, and it is installed only after the stranger was made, whose
  // validity must also cover valid_from plus one day.
  kelo::sys::ManualClock clock(0, 0);
  kelo::sys::ScopedClockOverride use(clock);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clock.SetUtcFileTime(c.now);
    EXPECT_EQ(CCertificateStates::Rate(c.certificate, c.issuer), c.state);
  }
  // Among the trusted issuers a self-signed certificate finds none: it is
  // refused, whether its own key verifies it or not.
  const CTrustedIssuers test_issuers = TestIssuers();
  const CTrustedIssuers built_in = CTrustedIssuers::BuiltIn();
  clock.SetUtcFileTime(valid_from + kDay);
  EXPECT_EQ(CCertificateStates::RateAgainst(Keys().company, test_issuers), csValidated);
  // The issuer is missing from this set, and the company certificate is not signed by its own key,
  // hence the signature state. The intact stranger below does verify under its own key and gets
  // the serial number state instead; once tampered with, it falls back to the signature state.
  EXPECT_EQ(CCertificateStates::RateAgainst(Keys().company, built_in), csSignatureInvalidated);
  EXPECT_EQ(CCertificateStates::RateAgainst(stranger, test_issuers), csSerialNumberInvalidated);
  EXPECT_EQ(CCertificateStates::RateAgainst(tampered_stranger, test_issuers), csSignatureInvalidated);
  // Shows that the refusal under the built-in issuers came from a set with members, not from an
  // empty one.
  EXPECT_FALSE(built_in.All().empty());
}

// Runs the engine's Validate on storages of the fixture and then reads the state back from the
// strong room, so that a test can compare what was returned with what was stored.
class ValidateStatesTest : public SecurityEngineTest {
 protected:
  ULONG Validate(const CKeloStorage& storage, const CKeloStorage& parent, HRESULT expected = S_OK) {
    CComVariant result, hint;
    // An invalid parent storage is passed on as an empty variant, which is how the tests ask for a
    // rating without a parent.
    const CComVariant parent_value = parent.IsValid() ? CComVariant(parent.GetDispatch()) : CComVariant();
    EXPECT_EQ(engine_->Validate(storage.GetDispatch(), parent_value, &result, &hint), expected);
    EXPECT_EQ(result.vt, VT_UI4);
    EXPECT_EQ(hint.vt, VT_EMPTY);
    return result.ulVal;
  }
  // Works for an owner class that has a strong room, here company and user. If the room or its
  // certificate is absent the result is 0xFFFFFFFF in place of a state.
  template <class Owner>
  static ULONG Stored(const CKeloStorage& storage) {
    Owner owner(storage);
    CManagedObjectPtr<CKeloStoreStrongRoom> room = owner.GetStrongRoom(false, false);
    CManagedObjectPtr<CKeloStoreCertificate> store = room ? room->GetCertificate(false, false) : nullptr;
    return store ? store->GetState() : 0xFFFFFFFF;
  }
  CKeloStorage UserList() { return user_.GetParent(); }
};

TEST_F(ValidateStatesTest, TheCompanyStateFollowsItsIssuerAndItsName) {
  EXPECT_EQ(Validate(company_, CKeloStorage()), csValidated);
  EXPECT_EQ(Stored<CKeloStoreCompany>(company_), csValidated);
  CKeloStoreCompany company(company_);
  company.SetPropertyText(CKeloStoreCompany::NAME, "CABINET TEST", false);  // the case alone
  EXPECT_EQ(Validate(company_, CKeloStorage()), csValidated);
  company.SetPropertyText(CKeloStoreCompany::NAME, "Cabinet Autre", false);
  EXPECT_EQ(Validate(company_, CKeloStorage()), csNameInvalidated);
  EXPECT_EQ(Stored<CKeloStoreCompany>(company_), csNameInvalidated);
  // Under the built-in issuers alone the test company's issuer is unknown.
  company.SetPropertyText(CKeloStoreCompany::NAME, "Cabinet Test", false);
  // The matching name is put back before the issuers are exchanged, so the name cannot be the
  // cause of the refusal that follows.
  engine_->TrustIssuers(CTrustedIssuers::BuiltIn());
  EXPECT_EQ(Validate(company_, CKeloStorage()), csSignatureInvalidated);
}

TEST_F(ValidateStatesTest, ACompanyWithoutStrongRoomIsUnknownAndNothingIsWritten) {
  CComPtr<IDispatch> made;
  CKeloStorage file = company_.GetParent();
  // A sibling of the fixture's company that has only its class set, so Validate meets a company
  // with no strong room at all.
  CKeloStorage other = file.CreateStorage("OtherCompany", sofNone);
  ASSERT_TRUE(other.SetClass(CKeloStoreCompany::GetClassId()));
  EXPECT_EQ(Validate(other, CKeloStorage()), csUnknown);
  EXPECT_FALSE(other.GetStorage("StrongRoom", sofNone).IsValid());
}

TEST_F(ValidateStatesTest, UsersAreRatedAgainstTheCompanyAndEachStoresItsOwnState) {
  EXPECT_EQ(Validate(user_, company_), csValidated);
  EXPECT_EQ(Stored<CKeloStoreUser>(user_), csValidated);
  // A second user without a strong room: one is made and stores 9.
  CComPtr<IDispatch> made;
  ASSERT_EQ(users_->CreateUser(&made), S_OK);
  const CKeloStorage second(made.Get());
  CKeloStoreUser(second).SetPropertyText(CKeloStoreUser::LAST_NAME, "Roe", false);
  CKeloStoreUsers list(UserList());
  CKeloStorage last;
  // The test does not assume where the new user stands in the list; it walks the list once to
  // learn which user comes last.
  for (CManagedObjectPtr<CKeloStoreUser> user = list.GetFirst(); user; user = list.GetNext())
    last = user->GetStorage();
  // Validating a list returns the state of the last user in it. If the new user is last that is
  // csNonExistent, otherwise csValidated; the stored states checked below are the same in both
  // cases.
  EXPECT_EQ(Validate(UserList(), company_), last.GetName() == second.GetName() ? csNonExistent : csValidated);
  EXPECT_EQ(Stored<CKeloStoreUser>(second), csNonExistent);
  EXPECT_EQ(Stored<CKeloStoreUser>(user_), csValidated);
  // A renamed user no longer matches the certificate.
  CKeloStoreUser(user_).SetPropertyText(CKeloStoreUser::FIRST_NAME, "Jane", false);
  // Only the first name changed, and the certificate and its issuer are still good, so the name
  // alone decides the state.
  EXPECT_EQ(Validate(user_, company_), csNameInvalidated);
  // Without the company nothing is rated.
  EXPECT_EQ(Validate(user_, CKeloStorage()), csUnknown);
}

}  // namespace
}  // namespace kelo::security::test
