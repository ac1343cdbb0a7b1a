// Configuration XML on real user files: the company's values and its
// certificate applied only for a session with the right, the error texts
// a caller is answered with, and hostile documents refused without a change.
#include "engines/user/tests/user_engine_fixture.h"

#include "platform/com/error_info.h"
#include "engines/user/user_configurator.h"
#include "engines/user/user_ids.h"
#include "platform/crypto/capi/hex_text.h"
#include "platform/text/code_page.h"

using kelo::store::CKeloStoreFileUsers;

using kelo::store::CKeloStoreCompany;
using kelo::store::CKeloStoreUser;
using kelo::store::CKeloStoreUsers;

namespace kelo::user::test {

using kelo::storage::smfSingleWriter;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloStorage;

namespace {

constexpr char kCompanyClass[] = "{12019620-B4D2-4D12-9062-C0F0EE90EC34}";
// Names a section that the first test places beside the company, to show that the import leaves it
// out together with whatever it holds.
constexpr char kDeviceListClass[] = "{677A97DA-AF03-4EAB-A596-CB4618F157EE}";
constexpr char kDeviceClass[] = "{13A66127-23AF-4680-867E-3C06B57F0887}";

// Nests the properties in a company inside the users root. `tail` goes after the company's closing
// tag but before the root's, so it becomes a sibling of the company. The XML declaration with its
// line break is exactly 39 characters long, and the refusal test cuts it off with substr(39), so a
// change to that first line must be matched there.
std::string CompanyDocument(const std::string& properties, const std::string& tail = "") {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KeloStorage Class=\"") +
         CKeloStoreFileUsers::GetClassId() + "\" Name=\"Users\"><KeloStorage Class=\"" + kCompanyClass +
         "\" Name=\"Company\">" + properties + "</KeloStorage>" + tail + "</KeloStorage>";
}

// The DER bytes travel as hex text in a stream three levels below the company: strong room,
// certificate section, then the stream, which has the same name as its section.
std::string CertificateDocument(std::span<const BYTE> der) {
  return CompanyDocument("<KeloStorage Class=\"{FAEC04AA-41D1-47FA-8F50-720D72EE3191}\" Name=\"StrongRoom\">"
                         "<KeloStorage Class=\"{7AF68254-51CD-446E-A430-2049DFEBC9EF}\" Name=\"Certificate\">"
                         "<KeloStream Name=\"Certificate\">" +
                         kelo::crypto::HexText(der) + "</KeloStream></KeloStorage></KeloStorage>");
}

// A session the engine never made: it grants everything it is asked for.
class ForgedSession : public ComObject<IUserSession> {
 public:
  HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override { return E_NOTIMPL; }
  // Ignores the object and the right asked for: 0x00010001 has 1 in the low half (the right) and 1
  // in the high half (the audit). If Config relied on this answer alone, the forged session would
  // get through.
  HRESULT Get(BSTR, ULONG, ULONG* word) override {
    *word = 0x00010001;
    return S_OK;
  }
  HRESULT GetAuditNames(BSTR, ULONG, BSTR*, BSTR*) override { return E_FAIL; }
  // The name is a newly allocated BSTR that the caller must free, as COM expects of an out
  // parameter.
  HRESULT GetUserName(BSTR* name) override {
    *name = SysAllocString(u"Admin");
    return S_OK;
  }
};

// Starts from a file whose company has the city Lyon, so a test can tell a refused document (still
// Lyon) from an applied one (Grenoble or Annecy).
class ConfigTest : public UserEngineTest {
 protected:
  void SetUp() override {
    UserEngineTest::SetUp();
    ASSERT_EQ(OpenFile(), S_OK);
    company_ = AddCompany("Cabinet Test");
    CKeloStoreCompany company(company_);
    company.SetPropertyText(CKeloStoreCompany::CITY, "Lyon", false);
    ASSERT_EQ(engine_->Commit(), S_OK);
    // The log-on can be proven with this key because AddCompany() has put the matching certificate
    // into the company's strong room.
    CComPtr<IUserSession> session = SessionOf(company_, Keys().company);
    ASSERT_TRUE(session);
    // The variant keeps its own reference, so the session outlives the local pointer. That matters
    // because the engine accepts a session only as long as it is alive.
    allowed_ = CComVariant(static_cast<IDispatch*>(session.Get()));
  }

  // Sends the document as UTF-16 text. The session is copied first because the engine takes a
  // pointer to a variant it could modify, while the caller's is const. Without a target the values
  // land in the open file's company, which is where City() looks.
  HRESULT Config(const std::string& document, const CComVariant& session, CComVariant* result,
                 VARIANT* target = nullptr) {
    const CComVariant source(kelo::text::Utf8ToUtf16(document).c_str());
    CComVariant parameters(session);
    return engine_->Config(source, &parameters, target, result);
  }
  // Sends the bytes untouched as a safe array. Malformed UTF-8 has to go this way, since Config()
  // would convert it before the engine saw it.
  HRESULT ConfigBytes(const std::string& bytes, const CComVariant& session, CComVariant* result) {
    CComVariant source;
    CComSafeArrayExt::FromBytes(&source, bytes.data(), static_cast<ULONG>(bytes.size()));
    CComVariant parameters(session);
    return engine_->Config(source, &parameters, nullptr, result);
  }
  std::string City() { return CKeloStoreCompany(company_).GetCity().str(); }
  // The chain is dereferenced without checks, so company_ must already hold a certificate;
  // AddCompany() in SetUp() sees to that.
  std::vector<BYTE> StoredCertificate() {
    CKeloStoreCompany company(company_);
    auto stream = company.GetStrongRoom(false, false)->GetCertificate(false, false)->GetStream(false, false);
    std::vector<BYTE> bytes;
    ULONG size = 0;
    stream->ReadAll(bytes, size);
    return bytes;
  }

  // A node of the open file, to be fetched again after Reopen().
  CKeloStorage company_;
  CComVariant allowed_;
};

TEST_F(ConfigTest, CompanyValuesAreAppliedForASessionWithTheRight) {
  // Property 7 carries both attributes, so the city shows which one wins. Property 8 has Value
  // alone, which the country does not take. The entry without an Id and the one with the unknown
  // Id 99 must be skipped without failing the rest. The company inside the device list has a city
  // too: had the list been read, it would have replaced Grenoble.
  const std::string document = CompanyDocument(
      "<KeloProperty Id=\"7\" Origin=\"Grenoble\" Value=\"Ignored\"/>"
      "<KeloProperty Id=\"5\" Value=\"12 rue des Lilas\"/>"
      "<KeloProperty Id=\"8\" Value=\"France (FR)\"/>"
      "<KeloProperty Value=\"no id\"/>"
      "<KeloProperty Id=\"99\" Value=\"no such property\"/>",
      std::string("<KeloStorage Class=\"") + kDeviceListClass + "\" Name=\"Devices\"><KeloStorage Class=\"" +
          kCompanyClass + "\" Name=\"Company\"><KeloProperty Id=\"7\" Origin=\"Inside the devices\"/>" +
          "</KeloStorage></KeloStorage>");
  CComVariant result;
  ASSERT_EQ(Config(document, allowed_, &result), S_OK);
  EXPECT_EQ(result.vt, VT_EMPTY) << "no text for the open file when nothing went wrong";
  EXPECT_EQ(City(), "Grenoble") << "Origin wins, and the device list is dropped";
  EXPECT_EQ(CKeloStoreCompany(company_).GetStreet(), "12 rue des Lilas");
  EXPECT_EQ(CKeloStoreCompany(company_).GetProperty(CKeloStoreCompany::COUNTRY).GetValueULong(), 0u)
      << "the country takes only Origin";
  EXPECT_FALSE(CKeloStoreCompany(company_).GetProperty(99).IsValid());

  // The same through the document's bytes, kept in the file at once.
  ASSERT_EQ(ConfigBytes(CompanyDocument("<KeloProperty Id=\"7\" Value=\"Annecy\"/>"), allowed_, &result), S_OK);
  // The node and the session belong to the file about to be closed, so both are let go first. The
  // test makes no Commit() of its own after the import, so reading Annecy from the reopened file
  // shows that Config had already stored it.
  company_ = CKeloStorage();
  allowed_.Clear();
  Reopen();
  company_ = Section(&CComEngineUser::GetCompany);
  EXPECT_EQ(City(), "Annecy");
}

TEST_F(ConfigTest, WithoutTheRightNothingChanges) {
  // The user must exist before the session of nobody is made. In a file without users that session
  // gets the company's kind of rights, among them right 5 on the company object; with a user it
  // drops to those of an unknown group.
  AddUser("Petit", "Luc", CString(u"Opérateurs"));
  CComPtr<IUserSession> operators;
  {
    CKeloStoreUsers users = Users();
    CKeloStorage user = users.GetFirst()->GetStorage();
    CKeloStoreUser store(user);
    // This certificate was issued by the company's own, which the engine requires before it
    // accepts the user's key as proof.
    PutCertificate(store, Keys().user);
    operators = SessionOf(user, Keys().user);
  }
  ASSERT_TRUE(operators);
  CComPtr<IUserSession> nobody = Session(nullptr);
  ASSERT_TRUE(nobody);
  CComPtr<ForgedSession> forged = MakeComObject<ForgedSession>();
  const std::string document = CompanyDocument("<KeloProperty Id=\"7\" Value=\"Grenoble\"/>");
  // Four ways to lack the right: a real session of a group without it, a real session of nobody,
  // an object that merely implements the interface, and no session at all. All must get the same
  // code and the same text.
  for (const CComVariant& session :
       {CComVariant(static_cast<IDispatch*>(operators.Get())), CComVariant(static_cast<IDispatch*>(nobody.Get())),
        CComVariant(static_cast<IDispatch*>(forged.Get())), CComVariant()}) {
    CComVariant result;
    EXPECT_EQ(Config(document, session, &result), E_ACCESSDENIED);
    EXPECT_EQ(TextOf(result), Text(IDS_ERROR_CONFIGURATION));
    EXPECT_EQ(City(), "Lyon");
  }
  // A session the engine made counts only while it lives.
  allowed_.Clear();
  CComVariant result;
  // The session from SetUp() went with allowed_, so this is a fresh one. Its success also shows
  // that the refusals above came from the sessions and not from the document.
  CComPtr<IUserSession> kept = SessionOf(company_, Keys().company);
  const CComVariant again(static_cast<IDispatch*>(kept.Get()));
  EXPECT_EQ(Config(document, again, &result), S_OK);
}

TEST_F(ConfigTest, ErrorsAreThoseOfTheStringTable) {
  CComVariant result;
  // A source of another type: no text.
  CComVariant parameters(allowed_);
  // 7L makes a VT_I4 variant, neither text nor a byte array. The allowed session rules out a
  // refusal for lack of rights.
  EXPECT_EQ(engine_->Config(CComVariant(7L), &parameters, nullptr, &result), E_FAIL);
  EXPECT_EQ(result.vt, VT_EMPTY);

  // A target of another class: every element fails.
  CKeloStorage other = CKeloStorage::CreateTemporary(smfSingleWriter);
  other.SetClass("{11111111-2222-3333-4444-555555555555}");
  CComVariant target(other.GetDispatch());
  EXPECT_EQ(Config(CompanyDocument("<KeloProperty Id=\"7\" Value=\"Grenoble\"/>"), allowed_, &result, &target),
            E_FAIL);
  EXPECT_EQ(TextOf(result), Text(IDS_ERROR_CONFIGURATION));
  CComVariant notAStorage(3L);
  // Document and session are both acceptable here, which leaves the integer passed as target as
  // the cause of the failure.
  EXPECT_EQ(Config(CompanyDocument(""), allowed_, &result, &notAStorage), E_FAIL);

  // A document whose only storage is dropped has no root.
  result.Clear();
  // Well-formed XML with a single storage of the device class. Once that is dropped nothing
  // remains, and the answer is the "no data" text rather than the "invalid data" one.
  EXPECT_EQ(Config(std::string("<KeloStorage Class=\"") + kDeviceClass + "\" Name=\"D\"/>", allowed_, &result),
            E_FAIL);
  EXPECT_EQ(TextOf(result), Text(IDS_ERROR_NO_DATA));
  EXPECT_EQ(City(), "Lyon");
}

TEST_F(ConfigTest, HostileDocumentsAreRefusedWhole) {
  // A valid change that stands ahead of the defect in several cases. An importer that applied
  // values while still reading would leave Grenoble behind, so Lyon afterwards proves that nothing
  // was applied.
  const std::string change = "<KeloProperty Id=\"7\" Value=\"Grenoble\"/>";
  std::string deep = std::string("<KeloStorage Class=\"") + CKeloStoreFileUsers::GetClassId() + "\">";
  // Together with the root this gives 401 open levels. All tags are closed again, so depth is the
  // one thing wrong with the document.
  for (int i = 0; i < 400; ++i) deep += "<KeloStorage>";
  for (int i = 0; i < 400; ++i) deep += "</KeloStorage>";
  deep += "</KeloStorage>";
  // Cutting at 200 characters loses the closing tags. The lone byte E9 is é in Latin-1 but an
  // incomplete sequence in UTF-8. The size cases sit just past their limits: one byte more for a
  // value, two hex digits (one certificate byte) more for a certificate, and for the document the
  // full limit in blanks on top of the markup.
  struct Case {
    const char* what;
    std::string document;
  } cases[] = {
      {"no document", "Grenoble"},
      {"not well formed", CompanyDocument(change).substr(0, 200)},
      {"another encoding declared",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + CompanyDocument(change).substr(39)},
      {"not UTF-8", CompanyDocument(change + "<KeloProperty Id=\"9\" Value=\"caf\xE9\"/>").substr(39)},
      {"nested too deeply", deep},
      {"an oversized value",
       CompanyDocument(change + "<KeloProperty Id=\"9\" Value=\"" + std::string(kMaxConfigValueBytes + 1, 'x') + "\"/>")},
      {"an oversized certificate",
       CompanyDocument(change + "<KeloStream Name=\"Certificate\">" + std::string(kMaxCertificateHexDigits + 2, 'A') +
                       "</KeloStream>")},
      {"an oversized document", CompanyDocument(change + std::string(kMaxConfigDocumentBytes, ' '))},
  };
  for (const Case& c : cases) {
    CComVariant result;
    EXPECT_EQ(ConfigBytes(c.document, allowed_, &result), E_FAIL) << c.what;
    EXPECT_EQ(TextOf(result), Text(IDS_ERROR_INVALID_DATA)) << c.what;
    EXPECT_EQ(City(), "Lyon") << c.what;
  }
  // An undecodable certificate is passed over; the rest applies.
  CComVariant result;
  EXPECT_EQ(Config(CompanyDocument(change + "<KeloStream Name=\"Certificate\">XYZ</KeloStream>"), allowed_, &result),
            S_OK);
  EXPECT_EQ(City(), "Grenoble");
}

TEST_F(ConfigTest, ACertificateReplacesTheStoredOneOnlyWhenItIsTheSameOneRenewed) {
  TempFolder work("kelo_user");
  // Has the same subject as Keys().company but is made here, because the test renews it and the
  // shared keys are const.
  kelo::crypto::CCertificate own;
  ASSERT_TRUE(own.Create("O=Cabinet Test", 0, nullptr, true));
  {
    // The session in allowed_ was proven with the previous certificate and stays usable after this
    // replacement.
    CKeloStoreCompany company(company_);
    PutCertificate(company, own);
  }
  const std::vector<BYTE> stored = StoredCertificate();

  // Another certificate altogether.
  const auto stranger = Keys().stranger.GetCertContext()->encoded();
  // A certificate that is not taken over is no error: the call answers S_OK, so only the stored
  // bytes tell what happened.
  ASSERT_EQ(Config(CertificateDocument(stranger), allowed_, nullptr), S_OK);
  EXPECT_EQ(StoredCertificate(), stored);

  // The same serial number on another key, made by openssl.
  const std::string serial = own.GetSerialText(kelo::crypto::CCertificate::kSerialReversed,
                                               kelo::crypto::CCertificate::kNoBlanks);
  const fs::path der = work.path() / "same_serial.der";
  // -newkey makes the different key, -x509 signs the certificate with itself, and -nodes leaves
  // the key file unencrypted so that no passphrase is asked for. Error output is discarded; a
  // failed run shows as an empty file in the assertion below.
  RunCommand("openssl req -x509 -newkey rsa:2048 -nodes -keyout '" + (work.path() / "k.pem").string() +
             "' -subj '/O=Cabinet Test' -days 30 -set_serial 0x" + serial + " -outform DER -out '" + der.string() +
             "' 2>/dev/null");
  const std::string sameSerial = Bytes(der);
  ASSERT_FALSE(sameSerial.empty());
  kelo::crypto::CCertificate check;
  ASSERT_TRUE(check.CreateFromEncoded(std::span(reinterpret_cast<const BYTE*>(sameSerial.data()), sameSerial.size())));
  // Makes sure the two certificates really agree here. Otherwise the refusal below could be due to
  // this difference and would say nothing about the key.
  ASSERT_EQ(check.GetProperty(0), own.GetProperty(0));
  ASSERT_EQ(Config(CertificateDocument(std::span(reinterpret_cast<const BYTE*>(sameSerial.data()), sameSerial.size())),
                   allowed_, nullptr),
            S_OK);
  EXPECT_EQ(StoredCertificate(), stored) << "the key in the strong room would no longer belong to it";

  // The certificate renewed: same serial number, same key, new validity.
  ASSERT_TRUE(own.Renew("", 36, nullptr, nullptr, nullptr));
  const auto renewed = own.GetCertContext()->encoded();
  // Without a changed encoding the final comparison would hold even if Config had stored nothing.
  ASSERT_NE(std::vector<BYTE>(renewed.begin(), renewed.end()), stored);
  ASSERT_EQ(Config(CertificateDocument(renewed), allowed_, nullptr), S_OK);
  EXPECT_EQ(StoredCertificate(), std::vector<BYTE>(renewed.begin(), renewed.end()));
}

}  // namespace
}  // namespace kelo::user::test
