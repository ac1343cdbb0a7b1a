// Sessions of the security engine on a real user file: the company and a
// user sign only after their passwords, wrong passwords are counted and
// kept, and the user engine takes the session as the proof of the log-on.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/crypto/certificate/variant_bytes.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "engines/security/com_security_session.h"
#include "engines/security/tests/security_test_fixture.h"
#include "store/kelo_store_stream.h"

using kelo::store::CKeloStoreKey;
using kelo::store::CKeloStoreStream;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;

namespace kelo::security::test {

using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::user::IID_IUserLogOn;
using kelo::user::IID_IUserSession;
using kelo::user::IUserLogOn;
using kelo::user::IUserSession;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace {

// The zero after the six letters and the 0xFF at the end are there to catch handling as text: a
// string copy would stop at "record" and sign six bytes instead of ten.
const std::vector<BYTE> kBytes = {'r', 'e', 'c', 'o', 'r', 'd', 0, 1, 2, 0xFF};

CComVariant ByteArray(const std::vector<BYTE>& bytes) {
  CComVariant value;
  EXPECT_TRUE(CComSafeArrayExt::FromBytes(&value, bytes.data(), static_cast<ULONG>(bytes.size())));
  return value;
}

// A signature that is not a byte array comes back empty, which Verifies counts as a failure, so a
// bad answer cannot pass unnoticed.
std::vector<BYTE> SignatureOf(ISecuritySession* session, const std::vector<BYTE>& bytes) {
  CComVariant signature;
  EXPECT_EQ(session->Sign(ByteArray(bytes), &signature), S_OK);
  return kelo::crypto::BytesOfVariant(signature).value_or(std::vector<BYTE>());
}

// The session signs the bytes themselves, while the certificate checks a signature against their
// hash, so the hash is computed here with the certificate's own method.
bool Verifies(const CCertificate& certificate, const std::vector<BYTE>& bytes, const std::vector<BYTE>& signature) {
  return !signature.empty() && certificate.VerifySignature(certificate.ComputeHash(bytes), signature);
}

// GetName must succeed even when the name is empty. An empty result here therefore means a signer
// without a name, not a failed call.
std::string NameOf(ISecuritySession* session) {
  CComBSTR name;
  EXPECT_EQ(session->GetName(&name), S_OK);
  return CString(name.m_str).str();
}

// The company signs for itself, so it is passed as the signer with an empty storage in place of a
// parent. A wrong and an empty password must both end in E_FAIL with no session before the right
// one is tried.
TEST_F(SecurityEngineTest, TheCompanySignsOnlyAfterItsPassword) {
  host_->answers = {"wrong"};
  EXPECT_FALSE(Session(CKeloStorage(), company_, E_FAIL));
  host_->answers = {""};
  EXPECT_FALSE(Session(CKeloStorage(), company_, E_FAIL));

  host_->answers = {kCompanyPassword};
  CComPtr<ISecuritySession2> session = Session(CKeloStorage(), company_);
  ASSERT_TRUE(session);
  EXPECT_TRUE(Verifies(Keys().company, kBytes, SignatureOf(session, kBytes)));
  EXPECT_EQ(NameOf(session), "");  // the company's certificate carries no common name
  ULONG length = 0;
  EXPECT_EQ(session->GetKeyBlockLength(&length), S_OK);
  EXPECT_EQ(length, static_cast<ULONG>(Keys().company.GetPublicKeyLengthBytes()));
}

TEST_F(SecurityEngineTest, WithoutAHostNoPasswordIsAskedAndNoSessionMade) {
  CComPtr<IConnectionPoint> point;
  ASSERT_EQ(engine_->FindConnectionPoint(DIID__IEngineSecurityEvents, &point), S_OK);
  // Takes away the password host that the fixture connected. With nobody to fill the form, both
  // the company's and the user's session must fail instead of opening without a password.
  ASSERT_EQ(point->Unadvise(cookie_), S_OK);
  EXPECT_FALSE(Session(CKeloStorage(), company_, E_FAIL));
  EXPECT_FALSE(Session(company_, user_, E_FAIL));
}

TEST_F(SecurityEngineTest, AUserSignsAfterTheUserPasswordWithTheUsersKey) {
  host_->answers = {kUserPassword};
  CComPtr<ISecuritySession2> session = Session(company_, user_);
  ASSERT_TRUE(session);
  EXPECT_EQ(NameOf(session), "Doe John");
  const std::vector<BYTE> signature = SignatureOf(session, kBytes);
  EXPECT_TRUE(Verifies(Keys().user, kBytes, signature));
  // The negative check shows that the signature comes from the user's key and not from that of the
  // company the session was opened under.
  EXPECT_FALSE(Verifies(Keys().company, kBytes, signature));
  // Not the company's password, nor the company's key.
  host_->answers = {kCompanyPassword};
  EXPECT_FALSE(Session(company_, user_, E_FAIL));
}

TEST_F(SecurityEngineTest, WrongPasswordsAreCountedAtOnceAndTheRightOneClearsTheCount) {
  // Answers are taken in order: six wrong ones for the loop and the right one for the session at
  // the end of the test.
  host_->answers = {"a", "b", "c", "d", "e", "f", kUserPassword};
  for (int attempt = 0; attempt < 6; ++attempt) EXPECT_FALSE(Session(company_, user_, E_FAIL));
  // The count is in the file: a fresh opening of it reads it.
  const CString name = user_.GetName();
  // The fixture's own references into the file are dropped before Close, so that the values read
  // afterwards come from the reopened file and not from these objects.
  company_ = CKeloStorage();
  user_ = CKeloStorage();
  ASSERT_EQ(users_->Close(), S_OK);
  ASSERT_EQ(users_->Open(CComVariant(path_.c_str())), S_OK);
  CComPtr<IDispatch> list;
  ASSERT_EQ(users_->GetUsers(&list), S_OK);
  const CKeloStorage user = CKeloStorage(list.Get()).GetStorage(name, sofNone);
  ASSERT_TRUE(CKeloStoreUser::IsKindOf(user));
  EXPECT_EQ(CKeloStoreUser(user).GetFailedLogons(), 6u);
  // From the fifth failure on the form tells the host to delay the entry.
  EXPECT_EQ(host_->delays, (std::vector<ULONG>{0, 0, 0, 0, 0, 32}));

  CComPtr<IDispatch> company;
  ASSERT_EQ(users_->GetCompany(&company), S_OK);
  // The company has to be fetched again as well, since company_ was emptied before the file was
  // closed. The right password must still be accepted after six failures, and it sets the count
  // back to zero.
  EXPECT_TRUE(Session(CKeloStorage(company.Get()), user));
  EXPECT_EQ(CKeloStoreUser(user).GetFailedLogons(), 0u);
}

// Hands the security session to the user engine, which makes a user session of it without asking
// for a password again. The two engines write the name differently: "Doe John" in the security
// session, "Doe, John" in the user session.
TEST_F(SecurityEngineTest, TheUserEngineTakesTheSessionAsTheProofOfTheLogOn) {
  host_->answers = {kUserPassword};
  CComPtr<ISecuritySession2> session = Session(company_, user_);
  ASSERT_TRUE(session);
  CComPtr<IDispatch> made;
  ASSERT_EQ(users_->GetSession(session, &made), S_OK);
  CComPtr<IUserSession> user_session;
  ASSERT_EQ(made->QueryInterface(IID_IUserSession, reinterpret_cast<void**>(&user_session)), S_OK);
  CComBSTR name;
  ASSERT_EQ(user_session->GetUserName(&name), S_OK);
  EXPECT_EQ(CString(name.m_str).str(), "Doe, John");

  host_->answers = {kCompanyPassword};
  CComPtr<ISecuritySession2> company_session = Session(CKeloStorage(), company_);
  ASSERT_TRUE(company_session);
  // The pointer must be empty before its address is passed again, or the reference it holds would
  // be overwritten and never released.
  made.Release();
  EXPECT_EQ(users_->GetSession(company_session, &made), S_OK);
}

TEST_F(SecurityEngineTest, ASessionWithoutASignerProvesNoLogOn) {
  // The company is given here as the parent, with no signer. That needs no key, so no form is
  // shown, and the session takes the company's name.
  CComPtr<ISecuritySession2> session = Session(company_, CKeloStorage());
  ASSERT_TRUE(session);
  EXPECT_EQ(host_->forms, 0);
  EXPECT_EQ(NameOf(session), "Cabinet Test");
  CComPtr<IUserLogOn> log_on;
  // The log-on interface is there even without a signer. It is its methods that fail, and the user
  // engine must then refuse the session.
  ASSERT_EQ(session->QueryInterface(IID_IUserLogOn, reinterpret_cast<void**>(&log_on)), S_OK);
  CComPtr<IDispatch> person;
  EXPECT_EQ(log_on->GetLogOnStorage(&person), E_FAIL);
  CComVariant signature;
  EXPECT_EQ(log_on->SignChallenge(ByteArray(kBytes), &signature), E_FAIL);
  CComPtr<IDispatch> made;
  EXPECT_NE(users_->GetSession(session, &made), S_OK);
}

// Writes each state into both certificate stores and asks what may be done with them. Where a
// certificate exists, the user gets the password change on top of what the company gets. State 4,
// for example, gives the company a renewal and the user a renewal or a password change.
TEST_F(SecurityEngineTest, PossibleOperationsFollowTheStoredState) {
  const struct {
    ULONG state, company, user;
  } cases[] = {
      {0, gceoCertificateCreate, gceoCertificateCreate},
      {9, gceoCertificateCreate, gceoCertificateCreate},
      {2, gceoCertificateCreate, gceoCertificateCreate},
      {5, gceoCertificateCreate, gceoCertificateCreate},
      {1, gceoNone, gceoPasswordChange},
      {3, gceoNone, gceoPasswordChange},
      {6, gceoNone, gceoPasswordChange},
      {4, gceoCertificateRenew, gceoCertificateRenew | gceoPasswordChange},
      {7, gceoCertificateRenew, gceoCertificateRenew | gceoPasswordChange},
      {8, gceoCertificateRenew, gceoCertificateRenew | gceoPasswordChange},
      {10, gceoNone, gceoPasswordChange},
  };
  for (const auto& c : cases) {
    for (const CKeloStorage& owner : {company_, user_}) {
      CKeloStorage store = owner.GetStorage("StrongRoom", sofNone).GetStorage("Certificate", sofNone);
      ASSERT_TRUE(store.CreateProperty(4, sofNone).SetValueULong(c.state, false, true));
    }
    // A value no case expects, so an output the engine left unset would show up.
    ULONG operations = 0xFFFF;
    EXPECT_EQ(engine_->GetPossibleOperations(company_.GetDispatch(), &operations), S_OK);
    EXPECT_EQ(operations, c.company) << c.state;
    EXPECT_EQ(engine_->GetPossibleOperations(user_.GetDispatch(), &operations), S_OK);
    EXPECT_EQ(operations, c.user) << c.state;
  }
  CComPtr<IDispatch> list;
  ASSERT_EQ(users_->GetUsers(&list), S_OK);
  ULONG operations = 0xFFFF;
  // The list of users is neither a company nor a user. The call fails, yet it must set the output
  // to zero and not leave the 0xFFFF in it.
  EXPECT_EQ(engine_->GetPossibleOperations(list, &operations), E_FAIL);
  EXPECT_EQ(operations, 0u);
  EXPECT_EQ(engine_->GetPossibleOperations(list, nullptr), E_INVALIDARG);
}

TEST_F(SecurityEngineTest, ALegacyPfxKeyIsSealedAgainOnItsFirstOpeningOnlyWhereMarkedAsOne) {
  const fs::path pfx_path = folder_.path() / "user.pfx";
  ASSERT_TRUE(Keys().user.ExportPfxFile(pfx_path.string(), kUserPassword));
  std::ifstream in(pfx_path, std::ios::binary);
  // The extra parentheses around the first iterator are needed: without them the line would
  // declare a function instead of a vector.
  const std::vector<BYTE> pfx((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(pfx.empty());
  // The same PFX bytes are stored under three markers. Marker 1 lets them open and turns into 2
  // once the key is sealed in the new form. Under 2 or 0 the bytes are not tried as a PFX, so
  // opening fails and the marker stays as it was.
  const struct {
    ULONG marker;
    HRESULT opened;
    ULONG marker_after;
  } cases[] = {{1, S_OK, 2}, {2, E_FAIL, 2}, {0, E_FAIL, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marker);
    CManagedObjectPtr<CKeloStoreStrongRoom> room = CKeloStoreUser(user_).GetStrongRoom(false, false);
    CManagedObjectPtr<CKeloStoreKey> key = room->GetKey(false, false);
    CManagedObjectPtr<CKeloStoreStream> stream = key->GetStream(false, false);
    // Written anew for each case, because the first one replaces the PFX bytes with the newly
    // sealed key.
    stream->Clear();
    ASSERT_TRUE(stream->Write(pfx.data(), static_cast<ULONG>(pfx.size())));
    ASSERT_TRUE(key->GetStorage().GetProperty(5, sofNoCreate).SetValueULong(c.marker, false, true));
    host_->answers = {kUserPassword};
    const bool opened = static_cast<bool>(Session(company_, user_, c.opened));
    EXPECT_EQ(CStrongRoomKeys::KeyFormat(room.Get()), c.marker_after);
    if (!opened) continue;
    // The stored bytes must really have changed, not just the marker beside them.
    EXPECT_NE(*CStrongRoomKeys::ReadKeyBlob(room.Get()), pfx);
    EXPECT_TRUE(Session(company_, user_));  // the new form opens again
  }
}

// A session made this way has neither company nor signer, so its methods must fail cleanly. A null
// output is refused with E_INVALIDARG even then, which means the pointer is checked before the
// session's content.
TEST(SecuritySession, OneMadeByTheClassFactoryIsEmpty) {
  CComPtr<CComSecuritySession> session = MakeComObject<CComSecuritySession>();
  CComBSTR name;
  EXPECT_EQ(session->GetName(&name), E_FAIL);
  EXPECT_EQ(session->GetName(nullptr), E_INVALIDARG);
  ULONG length = 0;
  EXPECT_EQ(session->GetKeyBlockLength(&length), E_FAIL);
  CComVariant signature;
  EXPECT_EQ(session->Sign(ByteArray(kBytes), &signature), E_FAIL);
  EXPECT_EQ(session->SignChallenge(ByteArray(kBytes), &signature), E_FAIL);
  // Neither failed call may leave anything in the output.
  EXPECT_EQ(signature.vt, VT_EMPTY);
}

}  // namespace
}  // namespace kelo::security::test
