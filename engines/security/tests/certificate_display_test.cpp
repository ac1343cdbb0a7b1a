// The security engine showing certificates in the viewer under a virtual
// display, on a real user file: the company's, a user's and a built-in
// issuer's, each field as OpenSSL's tool reads the same certificate, with
// the state the engine computes now (an expired or altered certificate is
// never shown as good).
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "platform/sys/clock.h"
#include "platform/ui/owner_window.h"
#include "platform/ui/testing/certificate_viewer_check.h"
#include "platform/ui/testing/gui_test_support.h"
#include "platform/ui/testing/modal_dialogs.h"
#include "platform/ui/certificate_viewer_dialog.h"
#include "engines/security/certificate_view.h"
#include "engines/security/tests/security_test_fixture.h"

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;

namespace kelo::security::test {

using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::ui::testing::CViewerSeen;

// A file time counts steps of 100 nanoseconds, so a second is 10,000,000 of them and a day
// 864,000,000,000. The constant can be added straight to a certificate's not_after.
constexpr ULONGLONG kFileTimeDay = 24ULL * 60 * 60 * 10'000'000;

// The tests call the engine through Shown, which brings back what the viewer had on the screen,
// and compare that with openssl's reading of the same certificate in ExpectFieldsOf. The state is
// checked apart in each test, because it depends on the clock and on the company rated against,
// while the other fields come from the certificate alone.
class CertificateDisplayTest : public SecurityEngineTest {
 protected:
  // Shows what the call shows, read once it is on the screen.
  CViewerSeen Shown(const std::function<HRESULT()>& call, const std::string& screenshot) {
    // The reader has to exist before the call and is asked after it, since it can gather only what
    // is on the screen while the call runs.
    const kelo::ui::testing::CViewerReader reader(screenshot);
    EXPECT_EQ(call(), S_OK);
    EXPECT_TRUE(reader.Seen().shown);
    return reader.Seen();
  }
  // The loop runs over the fields openssl gave, so a field the viewer lacks makes at() throw and
  // fails the test, while an extra one in the viewer passes unnoticed.
  void ExpectFieldsOf(const CViewerSeen& seen, const CCertificate& certificate) {
    const auto expected =
        kelo::ui::testing::OpenSslViewerFields(certificate, folder_.path(), CertificateViewTexts().date_format);
    // Without this check an empty reading would leave the loop below nothing to compare, and the
    // test would pass for any viewer.
    ASSERT_FALSE(expected.empty()) << "openssl x509 read the certificate";
    for (const auto& [field, text] : expected) EXPECT_EQ(seen.fields.at(field), text) << field;
    EXPECT_FALSE(seen.fields.at("public_key").empty());
  }
  // Only the certificate in the strong room is exchanged. The sealed key beside it stays, which is
  // enough here because showing a certificate opens no key.
  void ReplaceUserCertificate(const CCertificate& certificate) {
    CManagedObjectPtr<CKeloStoreStrongRoom> room = CKeloStoreUser(user_).GetStrongRoom(false, false);
    ASSERT_TRUE(CStrongRoomKeys::StoreCertificate(room.Get(), certificate));
  }
  // The user gets a name but nothing is put in a strong room, unlike the fixture's John Doe.
  CKeloStorage MakeUserWithoutCertificate() {
    CComPtr<IDispatch> made;
    EXPECT_EQ(users_->CreateUser(&made), S_OK);
    CKeloStoreUser user{CKeloStorage(made.Get())};
    user.SetPropertyText(CKeloStoreUser::LAST_NAME, "Dorn", false);
    user.SetPropertyText(CKeloStoreUser::FIRST_NAME, "Carl", false);
    return user.GetStorage();
  }
  static CComVariant AuthorityId() { return CComVariant(Keys().authority.GetProperty(0).c_str()); }
};

TEST_F(CertificateDisplayTest, TheCompanyAndAUserAreShownAsOpenSslReadsThemOverTheGivenOwner) {
  auto* frame = new wxFrame(nullptr, wxID_ANY, "owner");
  frame->Show();
  // The frame has to be on the screen before it can serve as the owner of the first case.
  ASSERT_TRUE(kelo::ui::testing::WaitUntil([&] { return frame->IsShownOnScreen(); }));
  // The certificates are held by reference, which is sound because Keys() keeps them in a static
  // for the whole run. Window 0 in the second case stands for no owner, so the viewer must report
  // a null one.
  const struct {
    const char* name;
    CKeloStorage owner;
    const CCertificate& certificate;
    LONG window;
    wxWindow* expected_owner;
  } cases[] = {
      {"company", company_, Keys().company, kelo::ui::OwnerWindowId(frame), frame},
      {"user", user_, Keys().user, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CViewerSeen seen = Shown([&] { return engine_->DisplayCertificate(c.owner.GetDispatch(), c.window); },
                                   std::string("security-engine-") + c.name + "-certificate");
    ExpectFieldsOf(seen, c.certificate);
    EXPECT_EQ(seen.fields.at("state"), CertificateStateWords(csValidated));
    EXPECT_EQ(seen.owner, c.expected_owner);
  }
  // A wxWidgets frame is removed with Destroy rather than delete, so that events still waiting for
  // it are dealt with first.
  frame->Destroy();
}

TEST_F(CertificateDisplayTest, ABuiltInIssuerIsShownByItsIdentifierAndAnUnknownOneShowsNothing) {
  const CViewerSeen seen = Shown([&] { return engine_->DisplayCertificateExt(AuthorityId(), 0); },
                                 "security-engine-issuer-certificate");
  ExpectFieldsOf(seen, Keys().authority);
  EXPECT_EQ(seen.fields.at("state"), CertificateStateWords(csValidated));

  EXPECT_EQ(engine_->DisplayCertificateExt(CComVariant("0011223344"), 0), E_FAIL);
  // The failed call must not leave a viewer open either, which the result code alone would not
  // tell.
  EXPECT_EQ(kelo::ui::testing::modal::FindShown<kelo::ui::CCertificateViewerDialog>(), nullptr);
  EXPECT_EQ(engine_->DisplayCertificate(company_.GetParent().GetDispatch(), 0), E_FAIL);  // nothing to show
}

TEST_F(CertificateDisplayTest, WithTheViewerDisplayIsOfferedWhereACertificateIsStored) {
  EXPECT_EQ(Validate(user_, company_), csValidated);
  ULONG operations = 0;
  ASSERT_EQ(engine_->GetPossibleOperations(user_.GetDispatch(), &operations), S_OK);
  // The comparison is for equality, so an operation offered beyond these two fails the test. For
  // the user without a certificate below, only the display bit is looked at.
  EXPECT_EQ(operations, ULONG{gceoCertificateDisplay | gceoPasswordChange});
  const CKeloStorage carl = MakeUserWithoutCertificate();
  EXPECT_EQ(Validate(carl, company_), csNonExistent);
  ASSERT_EQ(engine_->GetPossibleOperations(carl.GetDispatch(), &operations), S_OK);
  EXPECT_EQ(operations & gceoCertificateDisplay, 0u);
}

TEST_F(CertificateDisplayTest, ShowingThroughTheThirdInterfaceRatesAUserAgainstTheCompanyGiven) {
  // The second company is made beside the first, under the same parent, and gets the company class
  // but no strong room. It is a proper company to the engine, yet has no certificate that could
  // have issued the user's.
  CKeloStorage uncertified = company_.GetParent().CreateStorage("OtherCompany", sofNone);
  ASSERT_TRUE(uncertified.SetClass(CKeloStoreCompany::GetClassId()));
  // The user's certificate is the same in all three cases, and only the parent changes. An empty
  // parent must give the same state as naming the company itself, and the company without a
  // certificate must change the state but not the fields.
  const struct {
    const char* name;
    CComVariant parent;
    CertificateState state;
  } cases[] = {
      {"its-company", CComVariant(company_.GetDispatch()), csValidated},
      {"the-company-above", CComVariant(), csValidated},
      {"a-company-without-certificate", CComVariant(uncertified.GetDispatch()), csSerialNumberInvalidated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CComVariant message;
    const CViewerSeen seen = Shown(
        [&] {
          return engine_->Certificate(cycoDisplay, c.parent, CComVariant(user_.GetDispatch()), CComVariant(0L), 0,
                                      &message);
        },
        std::string("security-engine-third-interface-") + c.name);
    ExpectFieldsOf(seen, Keys().user);
    EXPECT_EQ(seen.fields.at("state"), CertificateStateWords(c.state));
  }
}

TEST_F(CertificateDisplayTest, AnExpiredOrAlteredCertificateShowsItsState) {
  // One day past the end of validity leaves no doubt about which side of the limit the clock is
  // on.
  const ULONGLONG after_expiry = Keys().user.GetCertContext()->info().not_after + kFileTimeDay;
  std::vector<BYTE> altered(Keys().user.GetCertContext()->encoded().begin(),
                            Keys().user.GetCertContext()->encoded().end());
  // Flipping the lowest bit, as from 0x3A to 0x3B, changes the signature but neither a length nor
  // the structure, so the certificate still parses below and only the signature check can object.
  altered.back() ^= 0x01;  // the last byte of the signature
  CCertificate altered_certificate;
  ASSERT_TRUE(altered_certificate.CreateFromEncoded(altered));

  const struct {
    const char* name;
    const CCertificate& certificate;
    // Empty means the real time is used.
    std::optional<ULONGLONG> now;
    CertificateState state;
  } cases[] = {
      {"expired", Keys().user, after_expiry, csExpired},
      {"altered-signature", altered_certificate, std::nullopt, csSignatureInvalidated},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each turn stores its own certificate first, so the cases do not depend on their order.
    ReplaceUserCertificate(c.certificate);
    // The clock is declared before the override that refers to it. Locals are destroyed in reverse
    // order, so the override ends while the clock still exists.
    kelo::sys::ManualClock later(GetTickCount64(), c.now.value_or(kelo::sys::SystemClock().UtcFileTime()));
    std::optional<kelo::sys::ScopedClockOverride> use_later;
    // Without a time of its own the case leaves the system's clock in place, and the manual clock
    // above goes unused.
    if (c.now) use_later.emplace(later);
    const CViewerSeen seen = Shown([&] { return engine_->DisplayCertificate(user_.GetDispatch(), 0); },
                                   std::string("security-engine-") + c.name);
    EXPECT_EQ(seen.fields.at("state"), CertificateStateWords(c.state));
    // This fails if the words for a bad state were ever the same as those for a good one, which
    // the line above could not notice.
    EXPECT_NE(seen.fields.at("state"), CertificateStateWords(csValidated));
  }
}

}  // namespace
}  // namespace kelo::security::test
