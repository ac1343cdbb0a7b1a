// What the user engine's tests share: a folder of their own, the engine
// over a real user file, the host's side of requests and notices, and the
// log-on objects the tests mint themselves (the shipped engine only takes
// them from whoever holds the person's key, as the security engine does).
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"
#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/crypto/certificate/certificate.h"
#include "platform/crypto/certificate/variant_bytes.h"
#include "platform/sys/testing/temp_folder.h"
#include "platform/corelib/notices/kelo_notification.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/contracts/user_interfaces.h"
#include "engines/user/com_engine_user.h"
#include "engines/user/user_texts.h"
#include "store/kelo_store_certificate.h"
#include "store/kelo_store_groups.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

namespace kelo::user::test {

namespace fs = std::filesystem;

using kelo::sys::testing::TempFolder;

// A file that cannot be opened yields an empty string, the same as an empty file; callers that
// need content must check for it.
inline std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the file held. Binary mode keeps line ends as given, and a failed write is not
// reported.
inline void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// Returns standard output alone. The exit status is dropped, and a pipe that cannot be opened
// gives the same empty string as a silent command, so tests have to check what the command was
// meant to produce.
inline std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    // A line longer than 4095 characters arrives in several pieces, which are simply appended one
    // after another.
    std::array<char, 4096> buffer;
    while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
    pclose(pipe);
  }
  return out;
}

inline std::string Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text.str();
}

// The length comes from the BSTR itself, so a null one reads as empty. Any other type gives a
// marker text, which makes a failed comparison readable instead of reading the wrong union member.
inline std::string TextOf(const VARIANT& value) {
  if (value.vt != VT_BSTR) return "<not a text>";
  return CString(value.bstrVal, static_cast<int>(SysStringLen(value.bstrVal))).str();
}

inline std::string TextOf(BSTR text) { return CString(text, static_cast<int>(SysStringLen(text))).str(); }

// The host's side of the engine: answers OnRequest for the user file's path
// and keeps the notices it is sent.
class FakeHost : public ComObject<kelo::corelib::IKeloNotification> {
 public:
  // While empty, requests are still counted and answered S_OK, but the caller's variant is left as
  // it was.
  std::string user_file_path;
  std::vector<std::string> notices;
  int requests = 0;
  // Runs in the middle of a request, before the answer is written, so a test can act on the engine
  // while it is waiting for its host.
  std::function<void()> during_request;

  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  // IDispatch passes arguments last first: rgvarg[0] is the last parameter (the type), rgvarg[1]
  // what is asked for, and rgvarg[2] the first, a pointer to the variant that receives the answer.
  HRESULT Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (id != kelo::engines::DISPID_ENGINE_EVENT_ON_REQUEST || params == nullptr || params->cArgs != 3)
      return DISP_E_MEMBERNOTFOUND;
    ++requests;
    if (during_request) during_request();
    const VARIANT& type = params->rgvarg[0];
    const VARIANT& what = params->rgvarg[1];
    VARIANT* data = params->rgvarg[2].pvarVal;
    if (type.vt == VT_I4 && type.lVal == 2 && TextOf(what) == kelo::store::CKeloStoreFileUsers::GetClassId() &&
        !user_file_path.empty()) {
      CComVariant answer(user_file_path.c_str());
      // Copies the string into the caller's variant, since `answer` frees its own at the end of
      // the block.
      VariantCopy(data, &answer);
    }
    return S_OK;
  }
  // Keeps the text and ignores the other four arguments. A notice whose text is not a BSTR is
  // recorded as "<not a text>", so the number of notices stays right.
  HRESULT Notify(VARIANT, VARIANT, VARIANT, VARIANT, VARIANT Text) override {
    notices.push_back(TextOf(Text));
    return S_OK;
  }

 protected:
  // The engine's event interface is a pure dispatch interface, so the IDispatch pointer serves for
  // it. Without this answer a connection point that queries its sink for that interface would turn
  // the host away.
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == kelo::engines::DIID__IEngineEvents ? static_cast<IDispatch*>(this) : nullptr;
  }
};

// Returns the cookie needed to disconnect later, or 0 if the engine offers no such connection
// point. The result of QueryInterface is not looked at because a null container already covers its
// failure.
inline DWORD Advise(IUnknown* engine, IDispatch* sink) {
  CComPtr<IConnectionPointContainer> container;
  engine->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
  CComPtr<IConnectionPoint> point;
  if (!container || FAILED(container->FindConnectionPoint(kelo::engines::DIID__IEngineEvents, &point))) return 0;
  DWORD cookie = 0;
  point->Advise(sink, &cookie);
  return cookie;
}

// Keys are made once per test program: making one takes a while.
struct TestKeys {
  kelo::crypto::CCertificate company;
  kelo::crypto::CCertificate user;      // issued by the company
  kelo::crypto::CCertificate stranger;  // issued by itself
};

// The static is initialised on the first call and shared from then on. The reference is const
// because a test that changed a key would affect the tests after it.
inline const TestKeys& Keys() {
  static const std::unique_ptr<TestKeys> keys = [] {
    auto made = std::make_unique<TestKeys>();
    // Must come first: the next call uses this certificate as issuer.
    EXPECT_TRUE(made->company.Create("O=Cabinet Test", 0, nullptr, true));
    EXPECT_TRUE(made->user.Create("CN=\"Doe John\"", 0, &made->company, false));
    // Bears the same subject as the user's certificate on purpose. The two differ in key and
    // issuer, so a check that compared names would take one for the other.
    EXPECT_TRUE(made->stranger.Create("CN=\"Doe John\"", 0, nullptr, false));
    return made;
  }();
  return *keys;
}

// Puts the certificate (without its key) into the owner's strong room.
template <class Owner>
void PutCertificate(Owner& owner, const kelo::crypto::CCertificate& certificate) {
  // The assertions here leave this function but not the calling test. Nothing is committed either;
  // a caller that wants the certificate kept in the file commits afterwards.
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStrongRoom> room = owner.GetStrongRoom(true, false);
  ASSERT_TRUE(room);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreCertificate> section = room->GetCertificate(true, false);
  ASSERT_TRUE(section);
  kelo::corelib::CManagedObjectPtr<kelo::store::CKeloStoreStream> stream = section->GetStream(true, false);
  ASSERT_TRUE(stream);
  // Empties the stream first, so that a shorter certificate does not keep the tail of a longer one
  // before it.
  stream->Clear();
  const auto encoded = certificate.GetCertContext()->encoded();
  ASSERT_TRUE(stream->Write(encoded.data(), static_cast<ULONG>(encoded.size())));
}

// A log-on object as the security engine makes one: it names the person
// and signs challenges with the key it holds. `replay`, when set, answers
// every challenge with that signature instead.
class TestLogOn : public ComObject<IDispatch, IUserLogOn> {
 public:
  // Stores the address of the key, not a copy, so the key must outlive the log-on; those from
  // Keys() last for the whole program. With a null key the log-on still names its person but fails
  // every challenge.
  TestLogOn(const kelo::corelib::CKeloStorage& person, const kelo::crypto::CCertificate* key) : person_(person), key_(key) {}

  // Filled before signing, so a replayed answer leaves its challenge here too. The replay test
  // compares two log-ons' entries to show that their challenges differ.
  std::vector<std::vector<BYTE>> challenges;
  std::vector<BYTE> last_signature;
  std::vector<BYTE> replay;

  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
  HRESULT GetLogOnStorage(IDispatch** storage) override {
    // An invalid node stands for a log-on that names nobody.
    if (storage == nullptr || !person_.IsValid()) return E_FAIL;
    *storage = person_.GetDispatch();
    (*storage)->AddRef();
    return S_OK;
  }
  HRESULT SignChallenge(VARIANT challenge, VARIANT* signature) override {
    const auto bytes = kelo::crypto::BytesOfVariant(challenge);
    if (!bytes || key_ == nullptr || signature == nullptr) return E_FAIL;
    challenges.push_back(*bytes);
    // The signature is made over the hash of the challenge, not over its raw bytes. It is kept so
    // that another log-on can be given it as `replay`.
    last_signature = replay.empty() ? key_->Sign(key_->ComputeHash(*bytes)) : replay;
    if (last_signature.empty()) return E_FAIL;
    // Frees whatever the caller's variant still held before the signature overwrites it.
    VariantClear(signature);
    return kelo::corelib::CComSafeArrayExt::FromBytes(signature, last_signature.data(), static_cast<ULONG>(last_signature.size()))
               ? S_OK
               : E_FAIL;
  }

 private:
  kelo::corelib::CKeloStorage person_;
  const kelo::crypto::CCertificate* key_;
};

// The engine over a user file in a folder of its own.
class UserEngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallUserStoreManager();
    ASSERT_FALSE(folder_.path().empty());
    // Nothing is written to this path beforehand; the first OpenFile() starts a new user file
    // there.
    path_ = folder_.path() / "users.vus";
    engine_ = MakeComObject<CComEngineUser>();
    ASSERT_TRUE(engine_);
  }
  // Lets the engine go while the folder still exists, as the members are destroyed after
  // TearDown().
  void TearDown() override { engine_.Release(); }

  HRESULT OpenFile(const fs::path& path) { return engine_->Open(CComVariant(path.c_str())); }
  HRESULT OpenFile() { return OpenFile(path_); }
  // Nodes and sections taken earlier belong to the closed file. Let them go before the call and
  // fetch them again afterwards.
  void Reopen() {
    ASSERT_EQ(engine_->Close(), S_OK);
    ASSERT_EQ(OpenFile(), S_OK);
  }

  template <class Getter>
  kelo::corelib::CKeloStorage Section(Getter getter) {
    CComPtr<IDispatch> section;
    EXPECT_EQ((engine_.Get()->*getter)(&section), S_OK);
    return kelo::corelib::CKeloStorage(section.Get());
  }
  kelo::corelib::CKeloStorage Root() { return Section(&CComEngineUser::GetRoot); }
  kelo::store::CKeloStoreCompany Company() { return kelo::store::CKeloStoreCompany(Section(&CComEngineUser::GetCompany)); }
  kelo::store::CKeloStoreUsers Users() { return kelo::store::CKeloStoreUsers(Section(&CComEngineUser::GetUsers)); }
  kelo::store::CKeloStoreGroups Groups() { return kelo::store::CKeloStoreGroups(Section(&CComEngineUser::GetGroups)); }

  // A company with its name and certificate; its node.
  kelo::corelib::CKeloStorage AddCompany(const char* name = "Cabinet Test") {
    kelo::store::CKeloStoreCompany company(Section(&CComEngineUser::GetCompany));
    company.SetPropertyText(kelo::store::CKeloStoreCompany::NAME, name, false);
    // Makes the company able to log on with Keys().company. The company is not committed here; a
    // later Commit(), such as the one in AddUser(), does that.
    PutCertificate(company, Keys().company);
    return company.GetStorage();
  }

  // A new user with names and group, validated and committed; its node.
  kelo::corelib::CKeloStorage AddUser(const char* last, const char* first, const CString& group) {
    CComPtr<IDispatch> made;
    EXPECT_EQ(engine_->CreateUser(&made), S_OK);
    kelo::store::CKeloStoreUser user(kelo::corelib::CKeloStorage(made.Get()));
    user.SetPropertyText(kelo::store::CKeloStoreUser::LAST_NAME, last, false);
    user.SetPropertyText(kelo::store::CKeloStoreUser::FIRST_NAME, first, false);
    user.SetGroup(group, false);
    // A repeated name would be reported here, before the commit. The user has no certificate yet
    // and so cannot log on until PutCertificate() has given it one.
    EXPECT_EQ(Validate(user.GetStorage()), vgrNone) << last;
    EXPECT_EQ(engine_->Commit(), S_OK);
    return user.GetStorage();
  }

  // A new group of kind 3 with a name, validated; its node.
  kelo::corelib::CKeloStorage AddGroup(const CString& name) {
    CComPtr<IDispatch> made;
    EXPECT_EQ(engine_->CreateGroup(&made), S_OK);
    kelo::store::CKeloStoreGroup group(kelo::corelib::CKeloStorage(made.Get()));
    group.SetGroupName(name, false);
    // Unlike AddUser() this does not commit, so a test that reopens the file has to do so itself.
    EXPECT_EQ(Validate(group.GetStorage()), vgrNone) << name.str();
    return group.GetStorage();
  }

  ULONG Validate(const kelo::corelib::CKeloStorage& storage, kelo::corelib::CKeloStorage* hint = nullptr) {
    CComVariant result, offender;
    EXPECT_EQ(engine_->Validate(storage.GetDispatch(), &result, &offender), S_OK);
    if (hint != nullptr) *hint = offender.vt == VT_DISPATCH ? kelo::corelib::CKeloStorage(offender.pdispVal) : kelo::corelib::CKeloStorage();
    // A result of an unexpected type becomes 0xFFFFFFFF, so it is not mistaken for vgrNone.
    return result.vt == VT_UI4 ? result.ulVal : 0xFFFFFFFF;
  }

  // The session of a log-on, or of nobody for none.
  CComPtr<IUserSession> Session(IDispatch* logOn, HRESULT expected = S_OK) {
    CComPtr<IDispatch> made;
    EXPECT_EQ(engine_->GetSession(logOn, &made), expected);
    CComPtr<IUserSession> session;
    // A refused log-on leaves `made` empty, and the caller gets a null session to test for.
    if (made) made->QueryInterface(IID_IUserSession, reinterpret_cast<void**>(&session));
    return session;
  }
  // Logs a person on with a given key. Passing a key that does not match the person's certificate,
  // with E_ACCESSDENIED as `expected`, tests the refusal.
  CComPtr<IUserSession> SessionOf(const kelo::corelib::CKeloStorage& person, const kelo::crypto::CCertificate& key,
                                  HRESULT expected = S_OK) {
    CComPtr<TestLogOn> logOn = MakeComObject<TestLogOn>(person, &key);
    return Session(static_cast<IDispatch*>(logOn.Get()), expected);
  }

  static ULONG Word(IUserSession* session, const char* object, ULONG right) {
    // Starts from a conspicuous value, so that a Get() that succeeds without writing the word is
    // not read as "no right".
    ULONG word = 0xDEADBEEF;
    EXPECT_EQ(session->Get(CComBSTR(object), right, &word), S_OK);
    return word;
  }

  TempFolder folder_{"kelo_user"};
  fs::path path_;
  // Declared after folder_ and therefore destroyed before it, even if TearDown() did not release
  // it.
  CComPtr<CComEngineUser> engine_;
};

}  // namespace kelo::user::test
