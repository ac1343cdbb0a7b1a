// The check-up and the maintenance on a real user file, with a host that
// hands out its stores and keeps the notices, under an injected clock.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "platform/sys/clock.h"
#include "platform/sys/time_zone.h"
#include "platform/corelib/notices/kelo_notification.h"
#include "platform/contracts/engine_dispatch.h"
#include "engines/security/tests/security_test_fixture.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_file_users.h"
#include "store/kelo_store_links.h"

using kelo::corelib::IKeloNotification;

using kelo::store::CKeloStoreFileUsers;
using kelo::store::CKeloStoreKey;

using kelo::store::CKeloStoreCertificate;
using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreLink;
using kelo::store::CKeloStoreLinks;
using kelo::store::CKeloStoreStream;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;

namespace kelo::security::test {

using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

// One day is 24 * 3600 seconds of 10,000,000 ticks each. That is the FILETIME scale, so it can be
// added directly to certificate dates and to what KeyDate returns.
constexpr ULONGLONG kDay = 864000000000ULL;  // in 100-nanosecond units

// The length comes from the BSTR itself, not from a terminator. A value of another type, or a null
// BSTR, gives the empty string, so a request with a non-text class finds no storage below and a
// notice without text is kept as empty.
std::string TextOf(const VARIANT& value) {
  if (value.vt != VT_BSTR || value.bstrVal == nullptr) return {};
  return CString(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal))).str();
}

// What Notify keeps of one notice: its text and the first and third of its four values. The tests
// use field1, which holds a store class id, to tell whose notice it is.
struct Notice {
  std::string text;
  std::string field1;
  std::string field3;
};

// Hands out the storages it holds by class and keeps the notices it gets.
class StoreHost : public ComObject<IKeloNotification> {
 public:
  // The key is the class id the engine asks for. Erasing an entry is how a test plays a host that
  // has no such store.
  std::map<std::string, CKeloStorage> storages;
  std::vector<Notice> notices;

  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // The member id is not looked at: a call with three arguments is taken as a request for a store.
  // Automation passes arguments in reverse, so rgvarg[2] is the first one, the by-reference
  // result, rgvarg[1] the class id and rgvarg[0] the type. A class the host does not hold still
  // answers S_OK and leaves the result as it was, so "no store" differs from a failed call.
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (params == nullptr || params->cArgs != 3) return DISP_E_MEMBERNOTFOUND;
    const VARIANT& type = params->rgvarg[0];
    auto found = storages.find(TextOf(params->rgvarg[1]));
    if (type.vt == VT_I4 && type.lVal == 8 && found != storages.end()) {
      // VariantCopy takes a reference for the caller, because the local variant gives up its own
      // when it goes out of scope.
      CComVariant answer(found->second.GetDispatch());
      VariantCopy(params->rgvarg[2].pvarVal, &answer);
    }
    return S_OK;
  }
  HRESULT Notify(VARIANT, VARIANT Value1, VARIANT, VARIANT Value3, VARIANT Text) override {
    notices.push_back({TextOf(Text), TextOf(Value1), TextOf(Value3)});
    return S_OK;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const Notice& notice : notices) texts.push_back(notice.text);
    return texts;
  }

 protected:
  // A dispinterface is called through IDispatch::Invoke alone, so the plain IDispatch pointer
  // serves for the event interface id. Other unknown ids get null.
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == kelo::engines::DIID__IEngineEvents ? static_cast<IDispatch*>(this) : nullptr;
  }
};

// Joins the signing people of the base fixture with a StoreHost and a clock that stands still
// until a test sets it. A test usually sets the time, calls CheckUp and then compares the notices
// the host kept. The storages in the host belong to the same user file as company_ and user_, so a
// change made through one is seen by the engine through the other.
class SecurityCareTakerTest : public SecurityEngineTest {
 protected:
  void SetUp() override {
    // The test keys are made with the real clock, before this one takes over.
    SecurityEngineTest::SetUp();
    use_clock_.emplace(clock_);
    store_host_ = MakeComObject<StoreHost>();
    CComPtr<IConnectionPoint> point;
    // The host is connected twice on purpose. As a sink of the engine's events it answers requests
    // for stores in Invoke, and as the notice object it receives Notify.
    ASSERT_EQ(engine_->FindConnectionPoint(kelo::engines::DIID__IEngineEvents, &point), S_OK);
    ASSERT_EQ(point->Advise(static_cast<IDispatch*>(store_host_.Get()), &events_cookie_), S_OK);
    ASSERT_EQ(engine_->SetNoticeObject(static_cast<IDispatch*>(store_host_.Get())), S_OK);
    // The parent of the company's storage is the root of the user file. It is handed out as the
    // store of the file's users, and the test stores for devices and links are created under it.
    const CKeloStorage file = company_.GetParent();
    store_host_->storages[CKeloStoreFileUsers::GetClassId()] = file;
    CKeloStorage devices = file.CreateStorage("TestDevices", sofNone);
    ASSERT_TRUE(devices.SetClass(CKeloStoreDevices::GetClassId()));
    // One device is enough to keep the check-up from reporting that none is configured.
    ASSERT_TRUE(devices.CreateStorage("Autoclave", sofNone).IsValid());
    store_host_->storages[CKeloStoreDevices::GetClassId()] = devices;
    // The clock was made at zero, long before the certificates begin. One day after the company
    // certificate's start lies within its validity, so a test that does not move the clock begins
    // with everything in order.
    clock_.SetUtcFileTime(Keys().company.GetCertContext()->info().not_before + kDay);
  }
  void TearDown() override {
    // The map holds references into the user file, so they are dropped before the base fixture
    // takes its own part down.
    store_host_->storages.clear();
    SecurityEngineTest::TearDown();
  }

  // Notices are cleared first, so after each call the host holds those of that call alone. The
  // helper also requires S_OK and a boolean answer every time, even when the check-up finds
  // faults, and that no notice lacks both its text and its first value.
  bool CheckUp() {
    store_host_->notices.clear();
    CComVariant result;
    EXPECT_EQ(engine_->CheckUp(&result), S_OK);
    EXPECT_EQ(result.vt, VT_BOOL);
    for (const Notice& notice : store_host_->notices) EXPECT_FALSE(notice.text.empty() && notice.field1.empty());
    return result.boolVal == VARIANT_TRUE;
  }
  // The period is property 4 of the user engine's settings. A failed ASSERT here leaves the helper
  // only, not the test that called it.
  void SetPasswordValidDays(ULONG days) {
    CComPtr<IDispatch> settings;
    ASSERT_EQ(users_->GetSettings(&settings), S_OK);
    ASSERT_TRUE(CKeloStorage(settings.Get()).CreateProperty(4, sofNone).SetValueULong(days, false, true));
  }
  // Gives the date of the user's key in UTC ticks, the scale of the injected clock. The store
  // keeps that date in local time, so using it unconverted would shift the expected expiry by the
  // zone's offset.
  ULONGLONG KeyDate() {
    CManagedObjectPtr<CKeloStoreStrongRoom> room = CKeloStoreUser(user_).GetStrongRoom(false, false);
    const COleDateTime date = room->GetKey(false, false)->GetDate();
    SYSTEMTIME local{};
    date.GetAsSystemTime(local);
    FILETIME local_time{}, utc{};
    // This step changes the format only and the value is still local time. The next call applies
    // the zone's offset.
    SystemTimeToFileTime(&local, &local_time);
    LocalFileTimeToFileTime(&local_time, &utc);
    return (static_cast<ULONGLONG>(utc.dwHighDateTime) << 32) | utc.dwLowDateTime;
  }

  // Must stay declared before use_clock_: members are destroyed in reverse order, so the override
  // ends while the clock it refers to still exists.
  kelo::sys::ManualClock clock_{0, 0};
  std::optional<kelo::sys::ScopedClockOverride> use_clock_;
  CComPtr<StoreHost> store_host_;
  DWORD events_cookie_ = 0;
};

// Expected as the first notice of a check-up, whether it passes or fails, so the other texts are
// compared after it.
const std::string kCompliant = "Conforme avec Common Criteria.";

// Starts from a file with nothing to report, then takes the devices away and adds blocked links,
// so the second check-up must fail with both notices in a fixed order.
TEST_F(SecurityCareTakerTest, AllInOrderSendsOnlyTheComplianceAndPasses) {
  EXPECT_TRUE(CheckUp());
  EXPECT_EQ(store_host_->Texts(), std::vector<std::string>{kCompliant});
  // Without devices, and with a blocked link (one notice however many).
  store_host_->storages.erase(CKeloStoreDevices::GetClassId());
  CKeloStorage links = company_.GetParent().CreateStorage("TestLinks", sofNone);
  ASSERT_TRUE(links.SetClass(CKeloStoreLinks::GetClassId()));
  for (const char* name : {"One", "Two"}) {
    CKeloStorage link = links.CreateStorage(name, sofNone);
    ASSERT_TRUE(link.SetClass(CKeloStoreLink::GetClassId()));
    // A link counts as blocked when ENABLED is 0. Both links get it, to show that two of them
    // still make a single notice.
    ASSERT_TRUE(link.CreateProperty(CKeloStoreLink::ENABLED, sofNone).SetValueULong(0, false, true));
  }
  store_host_->storages[CKeloStoreLinks::GetClassId()] = links;
  EXPECT_FALSE(CheckUp());
  // The literal is split after \xB4 because a hex escape takes in every hex digit that follows,
  // and the "a" of the next word is one.
  EXPECT_EQ(store_host_->Texts(), (std::vector<std::string>{kCompliant, "!! Pas d\xB4" "appareil configur\xE9!",
                                                             "!! Liens ou Addons bloqu\xE9s!"}));
}

// The issuer this installation made for its company is as good as a
// maker's: the company's certificate under it is validated, the user's
// under the company too, and the check-up has nothing to say of either.
TEST_F(SecurityCareTakerTest, ACompanyUnderTheInstallationsOwnIssuerPassesWithoutANotice) {
  // From here on the engine trusts the built-in issuers in place of the test authority, so the
  // company's first certificate would no longer do. Both certificates are therefore made anew, the
  // company's first, since the user's is issued under it.
  engine_->TrustIssuers(CTrustedIssuers::BuiltIn());
  host_->new_password = host_->repetition = kCompanyPassword;
  const CComVariant built_in(CTrustedIssuers::BuiltIn().All().front().GetProperty(0).c_str());
  ASSERT_EQ(engine_->CreateCertificate(built_in, company_.GetDispatch()), S_OK);
  // The form that unlocks the company's key is answered with the company's password, while the new
  // key of the user is sealed under the user's own.
  host_->answers = {kCompanyPassword};
  host_->new_password = host_->repetition = kUserPassword;
  ASSERT_EQ(engine_->CreateCertificate(CComVariant(company_.GetDispatch()), user_.GetDispatch()), S_OK);
  // Without this check the test could go on with the old company certificate still in its strong
  // room.
  ASSERT_NE(CertificateOf(company_)->GetProperty(1), Keys().authority.GetProperty(0)) << "still the test authority's";

  EXPECT_TRUE(CheckUp());
  EXPECT_EQ(store_host_->Texts(), std::vector<std::string>{kCompliant});
  EXPECT_EQ(Validate(company_, CKeloStorage()), csValidated);
  EXPECT_EQ(Validate(user_, company_), csValidated);
}

// Half days put the two cases clearly on either side of the limit: 14.5 days left gives no notice,
// and 13.5 gives one that names 13 days, the fraction being cut off.
TEST_F(SecurityCareTakerTest, TheCompanyCertificateIsReportedFourteenDaysBeforeItExpires) {
  const ULONGLONG expiry = Keys().company.GetCertContext()->info().not_after;
  const struct {
    double days_left;
    bool passes;
    const char* notice;
  } cases[] = {
      {14.5, true, nullptr},
      {13.5, false, "!! Le certificat de votre soci\xE9t\xE9 s\xB4" "expire, seulement dans 13 jour(s)!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.days_left);
    // The user certificate expires with the company's: look at the company alone.
    clock_.SetUtcFileTime(expiry - static_cast<ULONGLONG>(c.days_left * kDay));
    // The answer is ignored because the user's certificate may fail the check-up at the same time.
    // The notices are filtered by the company's class id instead.
    CheckUp();
    std::vector<std::string> company_notices;
    for (const Notice& notice : store_host_->notices)
      if (notice.field1 == CKeloStoreCompany::GetClassId()) company_notices.push_back(notice.text);
    EXPECT_EQ(company_notices, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    CManagedObjectPtr<CKeloStoreStrongRoom> room = CKeloStoreCompany(company_).GetStrongRoom(false, false);
    // The check-up also writes its finding into the certificate's store, so the state must change
    // along with the notice.
    EXPECT_EQ(room->GetCertificate(false, false)->GetState(), c.passes ? csValidated : csRenewalRecommended);
  }
}

TEST_F(SecurityCareTakerTest, PasswordsAreReportedAWeekBeforeTheyExpireAndWhenTheyHave) {
  SetPasswordValidDays(30);
  // The period counts from the date of the key. With 30 days set, the cases are placed around
  // KeyDate plus 30 days: eight days before is silent, seven days before is the first warning, one
  // hour after still reads as 0 days, and one tick more than a day after reads as expired.
  const ULONGLONG expiry = KeyDate() + 30 * kDay;
  const struct {
    LONGLONG offset;  // from the expiry
    const char* notice;
  } cases[] = {
      {-8 * static_cast<LONGLONG>(kDay), nullptr},
      {-7 * static_cast<LONGLONG>(kDay), "Mot de passe de l'utilisateur Doe John expire dans 7 jours !"},
      {static_cast<LONGLONG>(kDay / 24), "Mot de passe de l'utilisateur Doe John expire dans 0 jours !"},
      {static_cast<LONGLONG>(kDay) + 1, "Mot de passe de l'utilisateur Doe John expir\xE9 !"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notice ? c.notice : "none");
    // The sum is made with signed numbers because the first two offsets are negative.
    clock_.SetUtcFileTime(static_cast<ULONGLONG>(static_cast<LONGLONG>(expiry) + c.offset));
    EXPECT_EQ(CheckUp(), c.notice == nullptr);
    std::vector<std::string> key_notices;
    for (const Notice& notice : store_host_->notices) {
      if (notice.field1 != CKeloStoreKey::GetClassId()) continue;
      key_notices.push_back(notice.text);
      EXPECT_FALSE(notice.field3.empty());
    }
    EXPECT_EQ(key_notices, c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
  }
}

TEST_F(SecurityCareTakerTest, ACertificateThatNoLongerLoadsIsReportedAndNoUserIsLookedAt) {
  SetPasswordValidDays(1);  // an expired password would be reported if users were looked at
  // With one valid day, ten days after the key's date is well past the expiry, so the user's
  // password would have a notice of its own.
  clock_.SetUtcFileTime(KeyDate() + 10 * kDay);
  CManagedObjectPtr<CKeloStoreStrongRoom> room = CKeloStoreCompany(company_).GetStrongRoom(false, false);
  CManagedObjectPtr<CKeloStoreStream> stream = room->GetCertificate(false, false)->GetStream(false, false);
  // Emptied first, so that the seven bytes are all the stream holds and no certificate can be read
  // from it.
  stream->Clear();
  ASSERT_TRUE(stream->Write("garbage", 7));
  EXPECT_FALSE(CheckUp());
  // Two notices, the compliance text and the company's, prove that the expired password was passed
  // over. It is an ASSERT because the next lines index the second one.
  ASSERT_EQ(store_host_->notices.size(), 2u);
  EXPECT_EQ(store_host_->notices[1].text, "Svp v\xE9rifiez le certificat de votre soci\xE9t\xE9 !");
  EXPECT_EQ(store_host_->notices[1].field1, CKeloStoreCompany::GetClassId());
  EXPECT_EQ(room->GetCertificate(false, false)->GetState(), csNonExistent);
}

TEST_F(SecurityCareTakerTest, NoticesAreSentOnceAndNotAfterShutDown) {
  // SetUp has registered this same object already. If the engine kept it twice, the compliance
  // text would arrive twice and the count below would be 2.
  ASSERT_EQ(engine_->SetNoticeObject(static_cast<IDispatch*>(store_host_.Get())), S_OK);  // again
  CheckUp();
  EXPECT_EQ(store_host_->notices.size(), 1u);
  ASSERT_EQ(engine_->ShutDown(), S_OK);
  // After ShutDown the check-up still has to answer S_OK with a boolean, as the helper demands. It
  // just has nobody left to notify.
  CheckUp();
  EXPECT_TRUE(store_host_->notices.empty());
}

TEST_F(SecurityCareTakerTest, MaintenanceMovesLegacyStoresAndCompletesTheTexts) {
  const CKeloStorage file = company_.GetParent();
  // Each legacy store gets a property, so there is real content to move and not just an empty
  // storage.
  ASSERT_TRUE(file.CreateStorage("Users.1", sofNone).CreateProperty(3, sofNone).SetValueULong(1, false, true));
  ASSERT_TRUE(company_.CreateStorage("StrongRoom.1", sofNone).CreateProperty(3, sofNone).SetValueULong(1, false, true));
  CManagedObjectPtr<CKeloStoreStrongRoom> room = CKeloStoreCompany(company_).GetStrongRoom(false, false);
  CManagedObjectPtr<CKeloStoreCertificate> store = room->GetCertificate(false, false);
  // Blanks the certificate's text so that Maintenance has something to complete. The same store
  // object reads it back below and must find property 0 of the company certificate.
  ASSERT_TRUE(store->SetText5("", false));
  ASSERT_EQ(engine_->Maintenance(), S_OK);
  // The old names must be gone from their places, one at the root of the file and one inside the
  // company, and a Backups storage must have appeared at the root.
  EXPECT_FALSE(file.GetStorage("Users.1", sofNone).IsValid());
  EXPECT_FALSE(company_.GetStorage("StrongRoom.1", sofNone).IsValid());
  EXPECT_TRUE(file.GetStorage("Backups", sofNone).IsValid());
  EXPECT_EQ(std::string(store->GetText5().GetString()), Keys().company.GetProperty(0));
  EXPECT_EQ(store_host_->Texts().front(), "Maintenance des certificats...");
  // The strong room and its certificate stay as they were.
  EXPECT_EQ(CStrongRoomKeys::ReadCertificate(room.Get())->GetProperty(0), Keys().company.GetProperty(0));
}

}  // namespace
}  // namespace kelo::security::test
