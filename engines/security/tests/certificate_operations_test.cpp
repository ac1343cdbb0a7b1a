// The engine's third interface on a real user file: a certificate described
// into a storage (checked against openssl's reading of the same
// certificate), creating and showing with explicit arguments, and the
// password change that answers why it failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <map>

#include "platform/corelib/storage_client/kelo_property.h"
#include "engines/security/certificate_shelf.h"
#include "engines/security/security_ids.h"
#include "engines/security/security_texts.h"
#include "engines/security/tests/security_test_fixture.h"
#include "platform/stg/testing/stream_stub.h"
#include "platform/sys/testing/run_command.h"

using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;

namespace kelo::security::test {

using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::storage::spdTitle;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

using kelo::sys::testing::RunCommand;

constexpr char kNewPassword[] = "Neu-Passwort-2026";
// It differs from every password that seals a key in these tests, so no key opens with it.
constexpr char kWrongPassword[] = "pas-le-bon-2026";

// The host's message window: keeps every text written to it.
class NoticeHost : public ComObject<kelo::stg::testing::CStreamStub> {
 public:
  std::string written;

  // The size decides how much is taken, since a stream's bytes need not end in a zero. Texts are
  // appended, so a test can also tell when one notice too many was written. The count is optional
  // for the caller.
  HRESULT Write(const void* text, ULONG size, ULONG* done) override {
    written.append(static_cast<const char*>(text), size);
    if (done) *done = size;
    return S_OK;
  }
};

// One property of the description. An entry built from caption and value alone expects display 0,
// which is what all but the title have.
struct Entry {
  std::string caption;
  std::string value;
  ULONG display = 0;
};

// Hexadecimal as the shelf writes it: byte pairs parted by blanks.
std::string Paired(std::string hex) {
  // Fingerprints come with colons, and the key's dump with blanks and line ends. All of them go
  // first, so that the pairs are counted over digits only.
  hex.erase(std::remove_if(hex.begin(), hex.end(), [](char c) { return c == ':' || c == ' ' || c == '\n'; }),
            hex.end());
  std::transform(hex.begin(), hex.end(), hex.begin(), [](char c) { return static_cast<char>(std::toupper(c)); });
  std::string paired;
  // The blank goes before each pair but the first, so "ab:cd:ef" becomes "AB CD EF" with none at
  // either end.
  for (size_t i = 0; i < hex.size(); i += 2) paired += (i == 0 ? "" : " ") + hex.substr(i, 2);
  return paired;
}

// openssl's "notBefore=Dec 29 23:44:41 2026 GMT" in the engine's format.
std::string EngineDate(const std::string& openssl_date) {
  std::tm parts{};
  // The pattern ends at the year and leaves " GMT" unread. The result is null only when the text
  // before it does not match, so a date openssl wrote differently is reported here.
  EXPECT_NE(strptime(openssl_date.c_str(), "%b %d %H:%M:%S %Y", &parts), nullptr) << openssl_date;
  char text[32] = {};
  // The parts are written as they were read, with no change of time zone, so the engine's text
  // must be in GMT too. The pattern is the engine's own, and a change of it needs no change here.
  std::strftime(text, sizeof text, SecurityText(IDS_DATE_FORMAT).GetString(), &parts);
  return text;
}

// The tests compare the engine with sources outside it: the openssl tool for the description, and
// the strong room's stored bytes for what must stay unchanged. Two ways lead a reason out of the
// engine, the caller's message and the notice window, and the tests check that it takes just one
// of them.
class CertificateOperationsTest : public SecurityEngineTest {
 protected:
  // What openssl reads from the certificate, keyed by its field names in
  // small letters.
  std::map<std::string, std::string> OpensslFields(const CCertificate& certificate) {
    // The file is written anew for each certificate, in the test's own temporary folder.
    const fs::path der = folder_.path() / "described.cer";
    EXPECT_TRUE(certificate.SaveToCerFile(der.string()));
    const std::string in = " -inform DER -in '" + der.string() + "'";
    std::map<std::string, std::string> fields;
    // Each digest has a run of its own, because openssl prints a fingerprint with one digest per
    // run. The serial number and both dates share the first run.
    for (const char* option : {"-serial -dates", "-fingerprint -sha1", "-fingerprint -sha256", "-fingerprint -md5"}) {
      const auto read = RunCommand(std::string("openssl x509 -noout ") + option + in);
      EXPECT_EQ(read.status, 0) << read.output;
      std::istringstream lines(read.output);
      for (std::string line; std::getline(lines, line);)
        if (const size_t equals = line.find('='); equals != std::string::npos) {
          // Versions differ in the letter case of the digest's name.
          std::string name = line.substr(0, equals);
          // "SHA1 Fingerprint" and "sha1 Fingerprint" both end up under "sha1 fingerprint", the
          // key the tests look up.
          std::transform(name.begin(), name.end(), name.begin(), [](char c) { return static_cast<char>(std::tolower(c)); });
          // Only the first equals sign parts name and value, so a further one would stay in the
          // value.
          fields[name] = line.substr(equals + 1);
        }
    }
    // The -pubkey option gives the key wrapped with its algorithm, and -RSAPublicKey_out takes
    // that wrapping off, leaving the modulus and exponent that the engine describes. For od, -v is
    // needed: without it, repeated lines would shrink to an asterisk and bytes would be missing.
    const auto key = RunCommand("openssl x509 -noout -pubkey" + in +
                                " | openssl rsa -pubin -RSAPublicKey_out -outform DER 2>/dev/null | od -An -v -tx1");
    EXPECT_EQ(key.status, 0) << key.output;
    fields["key"] = key.output;
    return fields;
  }
  // Reads the description back as a list, where index 0 is property kFirstEntry. A missing shelf
  // and one of another class both give an empty list.
  static std::vector<Entry> Shelf(const CKeloStorage& target) {
    // Reading must not create the storage, or a later check that nothing was written would find
    // it.
    const CKeloStorage shelf = target.GetStorage(CCertificateShelf::kStorageName, sofNoCreate);
    std::vector<Entry> entries;
    if (!shelf.IsValid() || !shelf.IsClass(CCertificateShelf::kClassId)) return entries;
    for (ULONG id = CCertificateShelf::kFirstEntry;; ++id) {
      const CKeloProperty property = shelf.GetProperty(id, sofNoCreate);
      // The first missing number ends the list, so the properties must be numbered without a gap.
      // An entry behind a gap would go unseen and show up as a wrong size.
      if (!property.IsValid()) return entries;
      const CComVariant value = property.GetValue();
      // A value that is not text, such as the title's missing one, reads as an empty string.
      entries.push_back({property.GetName().str(), value.vt == VT_BSTR ? CString(value.bstrVal).str() : "",
                         property.GetDisplay()});
    }
  }
  // Wraps the target in a variant, as Get expects it. The variant holds the same storage as the
  // caller's object, so the result is read from the target afterwards.
  HRESULT Describe(const VARIANT& certificate, const CKeloStorage& target, ULONG type = cegtDefault,
                   ULONG format = cefStorage) {
    CComVariant held(target.GetDispatch());
    return engine_->Get(certificate, type, format, &held);
  }
  // A temporary storage lies outside the user file, so a description leaves no trace there.
  CKeloStorage Target() { return CKeloStorage::CreateTemporary(sofNone); }
  // The user has no certificate yet, and no password change is due that could bring up a form of
  // its own.
  CKeloStorage NewUser() {
    CComPtr<IDispatch> made;
    EXPECT_EQ(users_->CreateUser(&made), S_OK);
    CKeloStoreUser user{CKeloStorage(made.Get())};
    user.SetPropertyText(CKeloStoreUser::LAST_NAME, "Berg", false);
    user.SetPropertyText(CKeloStoreUser::FIRST_NAME, "Anna", false);
    EXPECT_TRUE(user.SetMustChangePassword(false, false));
    return user.GetStorage();
  }
  // Gives the sealed bytes as they are stored, without opening them. Comparing two readings shows
  // whether the key was sealed anew.
  static std::vector<BYTE> KeyBlob(const CKeloStorage& user) {
    CManagedObjectPtr<CKeloStoreStrongRoom> room = CKeloStoreUser(user).GetStrongRoom(false, false);
    return CStrongRoomKeys::ReadKeyBlob(room.Get()).value_or(std::vector<BYTE>());
  }
  // The host's notices from here on.
  CComPtr<NoticeHost> WatchNotices() {
    CComPtr<NoticeHost> notices = MakeComObject<NoticeHost>();
    // The engine takes the window's stream face from whatever it is given.
    EXPECT_EQ(engine_->SetNoticeObject(reinterpret_cast<IDispatch*>(static_cast<IStream*>(notices.Get()))), S_OK);
    return notices;
  }
  // A message that was never set reads as empty, so a missing reason fails a comparison with the
  // expected text instead of ending the test.
  static std::string TextOf(const CComVariant& message) {
    return message.vt == VT_BSTR ? CString(message.bstrVal).str() : std::string();
  }
};

TEST_F(CertificateOperationsTest, TheDescriptionHoldsWhatOpensslReadsFromTheCertificate) {
  const CKeloStorage target = Target();
  ASSERT_EQ(Describe(CComVariant(user_.GetDispatch()), target), S_OK);
  const std::vector<Entry> entries = Shelf(target);
  const CCertificate& user = Keys().user;
  std::map<std::string, std::string> openssl = OpensslFields(user);
  // The order counts, since entry i is compared with property kFirstEntry + i. The title carries
  // the certificate's name as its caption and has no value.
  const std::vector<Entry> expected = {
      {user.GetFriendlyName(), "", spdTitle},
      {SecurityText(IDS_VALID_FROM).str(), EngineDate(openssl["notbefore"])},
      {SecurityText(IDS_VALID_TO).str(), EngineDate(openssl["notafter"])},
      {SecurityText(IDS_SERIAL_NUMBER).str(), Paired(openssl["serial"])},
      {SecurityText(IDS_SHA1_FINGERPRINT).str(), Paired(openssl["sha1 fingerprint"])},
      {SecurityText(IDS_MD5_FINGERPRINT).str(), Paired(openssl["md5 fingerprint"])},
      {SecurityText(IDS_SHA256_FINGERPRINT).str(), Paired(openssl["sha256 fingerprint"])},
      {SecurityText(IDS_PUBLIC_KEY).str(), Paired(openssl["key"])},
  };
  // The sizes are asserted first, because the loop reads both lists by the same index.
  ASSERT_EQ(entries.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("property " + std::to_string(CCertificateShelf::kFirstEntry + i));
    EXPECT_EQ(entries[i].caption, expected[i].caption);
    EXPECT_EQ(entries[i].value, expected[i].value);
    EXPECT_EQ(entries[i].display, expected[i].display);
  }
  // Looking up a field that openssl did not give yields an empty text, which would match an empty
  // entry of the shelf. The serial number and the key are therefore checked to be there.
  EXPECT_FALSE(expected[3].value.empty());
  // The key needs this most: a shell pipeline reports the status of its last command, so od ends
  // well even when openssl gave it nothing.
  EXPECT_FALSE(expected[7].value.empty());

  // Type and Format change nothing; a second description overwrites the first.
  const CKeloStorage other = Target();
  ASSERT_EQ(Describe(CComVariant(user_.GetDispatch()), other, 7, 9), S_OK);
  const std::vector<Entry> again = Shelf(other);
  ASSERT_EQ(again.size(), entries.size());
  for (size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].value, entries[i].value);
  // The target still holds the user's description here, so the company's name in the title shows
  // that the old entries were replaced.
  ASSERT_EQ(Describe(CComVariant(company_.GetDispatch()), other), S_OK);
  EXPECT_EQ(Shelf(other)[0].caption, Keys().company.GetFriendlyName());
}

TEST_F(CertificateOperationsTest, WhatIsDescribedAndWhereItMayGo) {
  const CComVariant authority(Keys().authority.GetProperty(0).c_str());
  const CKeloStorage target = Target();
  ASSERT_EQ(Describe(authority, target), S_OK);
  // Here at() turns an empty shelf into a reported failure, where plain indexing would be
  // undefined.
  EXPECT_EQ(Shelf(target).at(0).caption, Keys().authority.GetFriendlyName());

  // Nothing to describe: no certificate, or a storage of another kind.
  struct Case {
    const char* what;
    CComVariant certificate;
  };
  const Case nothing[] = {{"unknown identifier", CComVariant("0011223344")},
                          {"empty", CComVariant()},
                          {"the user list", CComVariant(user_.GetParent().GetDispatch())}};
  for (const Case& c : nothing) {
    // Each case gets a fresh target, so a shelf found afterwards can only come from that case.
    const CKeloStorage empty = Target();
    EXPECT_EQ(Describe(c.certificate, empty), E_FAIL) << c.what;
    // A failed description must not leave even an empty shelf behind.
    EXPECT_FALSE(empty.GetStorage(CCertificateShelf::kStorageName, sofNoCreate).IsValid()) << c.what;
  }

  // A target that holds no storage.
  const CComVariant user(user_.GetDispatch());
  CComVariant no_storage[] = {CComVariant(), CComVariant("ShelfCertificate"), CComVariant(static_cast<LONG>(7))};
  // Get takes a pointer it may write through, so the elements are visited by plain reference. The
  // user's certificate is a good one, which leaves the target as the only reason to refuse.
  for (CComVariant& held : no_storage) EXPECT_EQ(engine_->Get(user, 0, 1, &held), E_INVALIDARG) << held.vt;
  EXPECT_EQ(engine_->Get(user, 0, 1, nullptr), E_INVALIDARG);
  // With no target to write to, the description must not land in the user's own storage instead.
  EXPECT_FALSE(user_.GetStorage(CCertificateShelf::kStorageName, sofNoCreate).IsValid());

  // A child of that name and another class stays as it was.
  const CKeloStorage foreign = Target();
  // This takes the name of the shelf before the engine can. Finding it under another class, the
  // engine has to refuse rather than write its entries among someone else's.
  CKeloStorage taken = foreign.CreateStorage(CCertificateShelf::kStorageName);
  ASSERT_TRUE(taken.SetClass("{C4FF535F-3EFC-45F3-B8E8-011742553E82}"));
  EXPECT_EQ(Describe(user, foreign), E_FAIL);
  EXPECT_FALSE(taken.GetProperty(CCertificateShelf::kFirstEntry, sofNoCreate).IsValid());
}

TEST_F(CertificateOperationsTest, CreatingIsCreateCertificateWithItsReasonInTheMessage) {
  const CKeloStorage anna = NewUser();
  const CComVariant company(company_.GetDispatch());
  // The window is watched from the start, so that a reason sent to both places would be caught.
  const CComPtr<NoticeHost> notices = WatchNotices();
  host_->answers = {kCompanyPassword};
  host_->new_password = kNewPassword;
  host_->repetition = "something else";
  CComVariant message;
  EXPECT_EQ(engine_->Certificate(cycoCreate, company, CComVariant(anna.GetDispatch()), CComVariant(), 0, &message),
            E_FAIL);
  // The exact text is compared, which tells the differing repetition from the other reasons to
  // refuse.
  EXPECT_EQ(TextOf(message), SecurityText(IDS_PASSWORDS_DIFFER).str());
  EXPECT_FALSE(CertificateOf(anna));  // a refused password writes nothing
  EXPECT_EQ(notices->written, "") << "the reason went to the caller alone";

  host_->repetition = kNewPassword;
  // The first call's text is cleared, so the check for an empty message below shows that success
  // writes none.
  message.Clear();
  ASSERT_EQ(engine_->Certificate(cycoCreate, company, CComVariant(anna.GetDispatch()), CComVariant(), 0, &message),
            S_OK);
  EXPECT_EQ(message.vt, VT_EMPTY);
  EXPECT_EQ(Validate(anna, company_), csValidated);
}

TEST_F(CertificateOperationsTest, ShowingIsDisplayCertificateAndOtherCallsChangeNothing) {
  const CComVariant company(company_.GetDispatch());
  // The bytes are copied because the span looks into a certificate that ends with the lambda. No
  // stored certificate gives an empty list, so a deleted one would be noticed as well.
  const auto encoded = [&] {
    const std::optional<CCertificate> stored = CertificateOf(user_);
    if (!stored) return std::vector<BYTE>();
    const std::span<const BYTE> bytes = stored->GetCertContext()->encoded();
    return std::vector<BYTE>(bytes.begin(), bytes.end());
  };
  // Taken before the table is built, since the table's own display calls must not change the
  // certificate either.
  const std::vector<BYTE> before = encoded();
  struct Case {
    const char* what;
    ULONG operation;
    CComVariant child;
    CComVariant window;
    HRESULT expected;
  };
  // The expected result of the first two cases is whatever DisplayCertificate answers for the same
  // storage, so they hold with and without a viewer. A window given as text counts as none, which
  // is why the second one is compared with window 0.
  const Case cases[] = {
      {"display, owner window", cycoDisplay, CComVariant(user_.GetDispatch()), CComVariant(static_cast<LONG>(42)),
       engine_->DisplayCertificate(user_.GetDispatch(), 42)},
      {"display, no owner", cycoDisplay, CComVariant(company_.GetDispatch()), CComVariant("no window"),
       engine_->DisplayCertificate(company_.GetDispatch(), 0)},
      {"display, nothing to show", cycoDisplay, CComVariant(user_.GetParent().GetDispatch()), CComVariant(), E_FAIL},
      {"operation 3", 3, CComVariant(user_.GetDispatch()), CComVariant(), E_FAIL},
      {"operation 0", 0, CComVariant(user_.GetDispatch()), CComVariant(), E_FAIL},
      {"a text child", cycoCreate, CComVariant("John"), CComVariant(), E_FAIL},
      {"no child", cycoCreate, CComVariant(), CComVariant(), E_FAIL},
  };
  for (const Case& c : cases) {
    CComVariant message;
    EXPECT_EQ(engine_->Certificate(c.operation, company, c.child, c.window, 0, &message), c.expected) << c.what;
  }
  // The creating cases without a usable child must be refused before the company's password is
  // asked for.
  EXPECT_EQ(host_->forms, 0) << "no password was asked";
  EXPECT_EQ(encoded(), before);
}

TEST_F(CertificateOperationsTest, AWrongOldPasswordAnswersTheFailureTextAndKeepsTheKey) {
  const std::vector<BYTE> sealed = KeyBlob(user_);
  // With no key stored, the later comparisons would hold between two empty lists and prove
  // nothing.
  ASSERT_FALSE(sealed.empty());
  const CComPtr<NoticeHost> notices = WatchNotices();
  host_->answers = {kWrongPassword};
  // The new password and its repetition agree, so only the old one can be the reason for the
  // failure.
  host_->new_password = host_->repetition = kNewPassword;
  CComVariant message;
  EXPECT_EQ(engine_->ChangePasswordEx(CComVariant(user_.GetDispatch()), &message), E_FAIL);
  const std::string text = TextOf(message);
  EXPECT_EQ(text, SecurityText(IDS_PASSWORD_ERROR).str());
  // The reason may be shown or kept by the host, so neither the password tried nor the new one may
  // appear in it.
  EXPECT_EQ(text.find(kWrongPassword), std::string::npos);
  EXPECT_EQ(text.find(kNewPassword), std::string::npos);
  EXPECT_EQ(KeyBlob(user_), sealed);
  EXPECT_EQ(notices->written, "");
  // Without a message the reason goes to the host, again without a password.
  EXPECT_EQ(engine_->ChangePasswordEx(CComVariant(user_.GetDispatch()), nullptr), E_FAIL);
  // Nothing had been written before this call, so equality also shows that the reason was sent
  // exactly once.
  EXPECT_EQ(notices->written, text);
  EXPECT_EQ(KeyBlob(user_), sealed);

  host_->answers = {kUserPassword};
  message.Clear();
  ASSERT_EQ(engine_->ChangePasswordEx(CComVariant(user_.GetDispatch()), &message), S_OK);
  EXPECT_EQ(message.vt, VT_EMPTY);
  CManagedObjectPtr<CKeloStoreStrongRoom> room = CKeloStoreUser(user_).GetStrongRoom(false, false);
  // Both checks are needed: the first shows that the new password opens the key, the second that
  // the old one no longer does.
  EXPECT_TRUE(CStrongRoomKeys::OpenCertificate(room.Get(), kNewPassword));
  EXPECT_FALSE(CStrongRoomKeys::OpenCertificate(room.Get(), kUserPassword));

  // A company, a text and an empty variant are refused, so this call changes a user's password and
  // no other.
  for (const CComVariant& other : {CComVariant(company_.GetDispatch()), CComVariant("Doe"), CComVariant()}) {
    CComVariant refused;
    EXPECT_EQ(engine_->ChangePasswordEx(other, &refused), E_FAIL) << other.vt;
  }
}

TEST_F(CertificateOperationsTest, TheThirdInterfaceAnswersByNameThroughDispatch) {
  CComPtr<IEngineSecurity3> third;
  ASSERT_EQ(engine_->QueryInterface(IID_IEngineSecurity3, reinterpret_cast<void**>(&third)), S_OK);
  const std::pair<const char16_t*, DISPID> names[] = {{u"Get", DISPID_SECURITY_GET},
                                                      {u"Certificate", DISPID_SECURITY_CERTIFICATE},
                                                      {u"ChangePasswordEx", DISPID_SECURITY_CHANGE_PASSWORD_EX}};
  for (const auto& [name, id] : names) {
    LPOLESTR text = const_cast<LPOLESTR>(name);
    // Starting from the unknown number means that a call which succeeds without writing its answer
    // still fails the comparison.
    DISPID found = DISPID_UNKNOWN;
    EXPECT_EQ(third->GetIDsOfNames(IID_NULL, &text, 1, 0, &found), S_OK);
    EXPECT_EQ(found, id);
  }
  // Get with the target by reference, as a script passes it.
  const CKeloStorage target = Target();
  CComVariant held(target.GetDispatch());
  // Arguments for Invoke stand in reverse order: args[3] is the certificate, args[2] the type,
  // args[1] the format and args[0] the target.
  VARIANT args[4];
  for (VARIANT& arg : args) VariantInit(&arg);
  args[3].vt = VT_DISPATCH;
  args[3].pdispVal = user_.GetDispatch();
  args[2].vt = VT_UI4;
  args[1].vt = VT_UI4;
  args[1].ulVal = cefStorage;
  args[0].vt = VT_BYREF | VT_VARIANT;
  // The target is passed as a pointer to held, which therefore has to live until Invoke returns.
  args[0].pvarVal = &held;
  DISPPARAMS params{args, nullptr, 4, 0};
  CComVariant result;
  EXPECT_EQ(third->Invoke(DISPID_SECURITY_GET, IID_NULL, 0, DISPATCH_METHOD, &params, &result, nullptr, nullptr), S_OK);
  // Eight entries are the title and the seven fields of the description test, so the call by
  // number writes as many as the direct one.
  EXPECT_EQ(Shelf(target).size(), 8u);
}

}  // namespace
}  // namespace kelo::security::test
