// The engine wrappers against the build's engines on a profile of the
// test's own; the user and audit-trail engines are stand-ins where the
// test must choose who audits what.
#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>

#include "platform/atl/ccomvariant.h"
#include "platform/oleaut/safearray.h"
#include "platform/stg/memory_stream.h"
#include "platform/text/code_page.h"
#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "frame/app/kelo_app.h"
#include "frame/app/message_ids.h"
#include "frame/app/profile_settings.h"
#include "frame/app/resource_library.h"
#include "frame/app/testing/fake_engines.h"
#include "frame/app/testing/fake_window.h"
#include "frame/app/testing/temporary_profile.h"
#include "frame/app/wrappers/cipher_data_variant.h"
#include "frame/app/wrappers/engine_database.h"
#include "frame/app/wrappers/engine_file_system.h"
#include "frame/app/wrappers/engine_protocol.h"
#include "frame/app/wrappers/engine_security.h"
#include "frame/app/wrappers/engine_user.h"
#include "frame/app/wrappers/engines_helpers.h"
#include "store/kelo_store_devices.h"
#include "store/kelo_store_links.h"
#include "store/kelo_store_object_device.h"

using kelo::store::CKeloStoreDevices;
using kelo::store::CKeloStoreObjectDevice;
using kelo::store::CKeloStoreObjectLabel;
using kelo::store::CKeloStoreUnknown;

namespace kelo::app {

using kelo::engines::IEngines;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

namespace {

using namespace testing;

// An id without a text gives an empty string.
std::string Text(UINT id) {
  return kelo::text::Utf16ToUtf8(CResourceLibrary::GetInstance().GetString(id).value_or(u""));
}

class Wrappers : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(CResourceLibrary::GetInstance().Load(KELO_SOURCE_DIR "/resources", "eng", "", nullptr));
    app_.SetCommandBus(&bus_);
    app_.SetDialogProvider(&dialogs_);
    app_.SetRegistryKeys();
    ASSERT_TRUE(app_.CreateEngineHost());
  }
  void TearDown() override {
    // The host may already be missing, hence the test. The pointer's scope ends with this
    // statement, so it holds no reference when the host is released below.
    if (CComPtr<IEngines> host = app_.GetEngines()) host->ShutDown();
    app_.ShutdownUserSession();
    app_.ReleaseEngineHost();
    CResourceLibrary::GetInstance().Unload();
  }
  // The real engines behind stand-ins of the user and audit-trail engines.
  void UseStandIns() {
    host_->Wrap(app_.GetEngines());
    host_->Add(kelo::engines::kProgIdEngineUser, users_.Get());
    host_->Add(kelo::engines::kProgIdEngineProtocol, protocol_.Get());
    app_.SetEngineHost(host_.Get());
    ASSERT_EQ(host_->BootUp(), S_OK);
  }
  // The build's engines booted and the users file open.
  void OpenCompany(CKeloStorage& company) {
    // A fatal assertion leaves just this function and not the calling test, so callers wrap the
    // call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(app_.GetEngines()->BootUp(), S_OK);
    CEngineUser users;
    ASSERT_TRUE(users.OpenDefault());
    ASSERT_TRUE(users.GetCompany(company));
  }
  // Walks the list once, counting its children, and returns the first. An empty list gives an
  // invalid storage and a count of 0; count must not be null.
  static CKeloStorage Children(const CKeloStorage& list, int* count) {
    CKeloStorageEnumerator children(list.GetStorageEnumerator());
    CKeloStorage first = children.GetFirst();
    *count = 0;
    for (CKeloStorage child = first; child.IsValid(); child = children.GetNext()) ++*count;
    return first;
  }

  // The application keeps pointers to the bus and the dialogs, so they are declared before it and
  // destroyed after it.
  TemporaryProfile profile_;
  FakeCommandBus bus_;
  FakeDialogs dialogs_;
  CKeloApp app_;
  CComPtr<FakeEngineHost> host_ = MakeComObject<FakeEngineHost>();
  CComPtr<FakeUserEngine> users_ = MakeComObject<FakeUserEngine>();
  CComPtr<FakeProtocolEngine> protocol_ = MakeComObject<FakeProtocolEngine>();
};

TEST_F(Wrappers, ADeviceIsAddedAuditedAndDeletedThroughTheEngines) {
  const std::string devices_object = CKeloStoreObjectDevice::GetStorageName();
  // Marks adding (4) and deleting (6) a device as actions to be audited. An action without such a
  // mark leaves no entry, as the label in the next test shows.
  users_->rights[""][{devices_object, 4}] = 0x10000;
  users_->rights[""][{devices_object, 6}] = 0x10000;
  UseStandIns();
  CKeloStorage device = CKeloStorage::CreateTemporary(smfSingleWriter);
  device.CreateProperty(4).SetValueString("Steriliser", false, true);
  CString message;

  // No database open yet: refused with the fixed message.
  CKeloStorage added;
  // The engine is there but has no database, which is the case that yields a message; without any
  // engine the message stays empty.
  EXPECT_FALSE(CEngineDatabase(app_.Engines(), app_).AddDevice(CComVariant(device.GetDispatch()), CComVariant(), added, message));
  EXPECT_EQ(std::string(message.GetString()), Text(kMsgDeviceNotAdded));
  EXPECT_FALSE(added.IsValid());

  // The wrapper is a temporary, and a new one is made for each call below. The open database
  // therefore belongs to the engine and outlasts the wrapper.
  ASSERT_TRUE(CEngineDatabase(app_.Engines(), app_).OpenDefault());
  CProfileSettings::SetConnectAfterCreate(false);
  // The helper does two things, storing the device and writing the audit entry; the checks below
  // look at both.
  ASSERT_TRUE(CEnginesHelpers(app_.Engines(), app_).AddDevice(device, message)) << message.GetString();
  EXPECT_TRUE(message.IsEmpty());
  CManagedObjectPtr<CKeloStoreDevices> list = CEngineDatabase(app_.Engines(), app_).GetDatabaseObject();
  ASSERT_TRUE(list);
  int count = 0;
  // The stored child is kept, because the deletion below needs the storage from the list and not
  // the temporary one it was made from.
  CKeloStorage stored = Children(list->GetStorage(), &count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(stored.GetProperty(4, sofNoCreate).Build(), "Steriliser");
  // Asserted before the entry is indexed; exactly one also shows that the refused attempt above
  // was not audited.
  ASSERT_EQ(protocol_->entries.size(), 1u);
  EXPECT_EQ(protocol_->entries[0].object, devices_object);
  EXPECT_EQ(protocol_->entries[0].right, 4u);
  EXPECT_EQ(protocol_->entries[0].new_value.vt, VT_DISPATCH);

  ASSERT_TRUE(CEnginesHelpers(app_.Engines(), app_).DeleteDevice(stored, message));
  // The same list object is counted again and shows the deletion without being fetched anew.
  Children(list->GetStorage(), &count);
  EXPECT_EQ(count, 0);
  ASSERT_EQ(protocol_->entries.size(), 2u);
  EXPECT_EQ(protocol_->entries[1].right, 6u);
  // The type has to be certain before pdispVal is read from the union in the next check.
  ASSERT_EQ(protocol_->entries[1].old_value.vt, VT_DISPATCH);
  // The entry keeps a copy of what was deleted.
  EXPECT_EQ(CKeloStorage(protocol_->entries[1].old_value.pdispVal).GetProperty(4, sofNoCreate).Build(), "Steriliser");
}

TEST_F(Wrappers, AnAuditEntryThatIsNotAuditedCountsAsWrittenEvenWithoutAnEngine) {
  UseStandIns();
  // Nothing asks for this action to be audited, so there is nothing to write, and that counts as
  // success.
  EXPECT_TRUE(CEngineProtocol(app_.Engines(), app_).AddAction(CKeloStoreObjectLabel::GetStorageName(), 4));
  EXPECT_TRUE(protocol_->entries.empty());
  CKeloApp bare;  // stands in for the first while it lives: no engines at all
  EXPECT_TRUE(CEngineProtocol(bare.Engines(), bare).AddAction(CKeloStoreObjectLabel::GetStorageName(), 4));
  CString message;
  CKeloStorage added;
  EXPECT_FALSE(CEngineDatabase(bare.Engines(), bare).AddDevice(CComVariant(), CComVariant(), added, message));
  EXPECT_TRUE(message.IsEmpty());  // a missing engine says nothing
}

TEST_F(Wrappers, UserEntriesAreValidatedWithTheMessageOfTheirFault) {
  ASSERT_EQ(app_.GetEngines()->BootUp(), S_OK);
  CEngineUser users;
  ASSERT_TRUE(users.OpenDefault());
  EXPECT_TRUE(users.HasCompany());
  CKeloStorage user;
  // The new user starts without a name, which is the fault the validation has to name.
  ASSERT_TRUE(users.CreateUser(user));
  UserValidationResult result;
  EXPECT_FALSE(users.Validate(user, &result));  // no name yet
  // The result carries the fault twice, as a number for code and as a text for the user.
  EXPECT_EQ(result.result.vt, VT_UI4);
  EXPECT_EQ(std::string(result.message.GetString()), Text(kMsgUserNameEmpty));
  EXPECT_NE(users.GetCompanyVariant().vt, VT_EMPTY);
}

TEST_F(Wrappers, AnUnusableCertificatePassesOnlyWithoutCreate) {
  CKeloStorage company;
  ASSERT_NO_FATAL_FAILURE(OpenCompany(company));
  CEngineSecurity security;
  ULONG state = 99;
  // The certificate fails the plain validation, so the check below passes in spite of it and not
  // because it is in order.
  EXPECT_FALSE(security.Validate(company, &state));
  EXPECT_FALSE(CEngineSecurity::IsUsable(state));
  CString message;
  // The last argument asks for a certificate to be made. With false an unusable one is let
  // through; the last test of the file passes true and is refused.
  EXPECT_TRUE(security.CheckCertificate(company, message, false));
  EXPECT_TRUE(security.IsAttached());
  // The usable states form no single range: 2 and 5 lie between them, so a comparison with a limit
  // could not replace the list.
  for (ULONG usable : {1u, 3u, 4u, 6u, 7u, 8u}) EXPECT_TRUE(CEngineSecurity::IsUsable(usable)) << usable;
  for (ULONG unusable : {0u, 2u, 5u, 9u}) EXPECT_FALSE(CEngineSecurity::IsUsable(unusable)) << unusable;
}

// Gives a fixed text for a value of another kind, so that a comparison fails and prints it instead
// of reading the wrong member of the union.
std::string BytesOf(const VARIANT& value) {
  if (value.vt != (VT_ARRAY | VT_UI1) || !value.parray) return "not bytes";
  // The bounds are inclusive: 0 and 5 mean six bytes. The starting values 0 and -1 give length 0.
  LONG low = 0, high = -1;
  SafeArrayGetLBound(value.parray, 1, &low);
  SafeArrayGetUBound(value.parray, 1, &high);
  void* data = nullptr;
  // The access locks the array. The bytes are copied into the string before the matching unaccess,
  // after which the pointer must not be used.
  if (FAILED(SafeArrayAccessData(value.parray, &data))) return "not bytes";
  std::string bytes(static_cast<const char*>(data), static_cast<std::size_t>(high - low + 1));
  SafeArrayUnaccessData(value.parray);
  return bytes;
}

// A configuration reaches the engine as its plain bytes, also when it was
// sealed; the data object itself stays sealed.
TEST_F(Wrappers, ADataObjectReachesTheEngineInItsPlainForm) {
  UseStandIns();
  using kelo::crypto::CCipherData;
  const std::string document = "<KeloStorage Class=\"{00000000-0000-0000-0000-000000000000}\" Name=\"Config\"/>";
  auto plain = std::make_shared<CCipherData>();
  plain->SetData(std::span(reinterpret_cast<const BYTE*>(document.data()), document.size()), CCipherData::kKindPlain);
  auto sealed = std::make_shared<CCipherData>();
  // Starts from the same plain bytes and is then sealed in place by SetKind, so both objects stand
  // for one document.
  sealed->SetData(plain->data(), CCipherData::kKindPlain);
  ASSERT_TRUE(sealed->SetKind(CCipherData::kKindSealed));
  for (const auto& data : {plain, sealed}) {
    // Preset to a failure, so that S_OK has to come from the call.
    HRESULT status = E_FAIL;
    CComVariant result;
    users_->config_source.Clear();
    EXPECT_TRUE(CEngineUser().Config(data, nullptr, &status, &result, nullptr));
    EXPECT_EQ(status, S_OK);
    EXPECT_EQ(BytesOf(users_->config_source), document);
  }
  // The bytes were opened for the engine alone; sealing is not undone in the caller's object.
  EXPECT_EQ(sealed->kind(), CCipherData::kKindSealed);
  // No document is an empty source; bytes that are sealed but broken reach
  // no engine.
  HRESULT status = S_OK;
  EXPECT_TRUE(CEngineUser().Config(std::shared_ptr<CCipherData>(), nullptr, &status, nullptr, nullptr));
  EXPECT_EQ(users_->config_source.vt, VT_EMPTY);
  auto broken = std::make_shared<CCipherData>();
  const BYTE garbage[] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06};
  broken->SetData(garbage, CCipherData::kKindSealed);
  // Noted beforehand, so that an equal number afterwards shows the broken data was refused before
  // the engine was called.
  const auto calls = users_->calls.size();
  EXPECT_FALSE(CEngineUser().Config(broken, nullptr, &status, nullptr, nullptr));
  EXPECT_EQ(status, E_FAIL);
  EXPECT_EQ(users_->calls.size(), calls);
}

TEST(CipherDataVariant, ADownloadBecomesADataObjectOfItsKind) {
  TemporaryProfile profile;
  const std::string document = "<KeloStorage Name=\"Release\"/>";
  // The same document is packed in three ways, as text, as a byte array and as a stream, and each
  // has to give the same data object.
  CComVariant text(document.c_str());
  CComVariant bytes;
  ASSERT_TRUE(PlainDataVariant(
      [&] {
        auto data = std::make_shared<kelo::crypto::CCipherData>();
        data->SetData(std::span(reinterpret_cast<const BYTE*>(document.data()), document.size()), 2);
        return data;
      }(),
      bytes));
  // TRUE makes the stream own its memory, which is freed with the last reference.
  CComPtr<IStream> stream;
  ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
  ULONG written = 0;
  // Writing leaves the stream's position at the end. The whole document is still expected below,
  // so the reader must not start from where the position stands.
  ASSERT_EQ(stream->Write(document.data(), static_cast<ULONG>(document.size()), &written), S_OK);
  CComVariant in_stream(static_cast<IUnknown*>(stream.Get()));
  for (const CComVariant* value : {&text, &bytes, &in_stream}) {
    std::shared_ptr<kelo::crypto::CCipherData> data = DataFromVariant(*value);
    ASSERT_TRUE(data) << value->vt;
    EXPECT_EQ(data->kind(), kelo::crypto::CCipherData::kKindPlain);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->GetData()), data->GetSize()), document);
  }
  // A number carries no document, and the result is a null pointer.
  EXPECT_FALSE(DataFromVariant(CComVariant(42L)));
  EXPECT_FALSE(DataFromVariant(CComVariant("")));
}

TEST_F(Wrappers, AnXmlDocumentIsReadFromItsText) {
  // The text is parsed by the file-system engine, so the engines have to be booted first.
  ASSERT_EQ(app_.GetEngines()->BootUp(), S_OK);
  CEngineFileSystem files;
  const CString document(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KeloStorage Class=\"{9F9703FC-BE65-4876-BC96-1B6E38B83508}\" "
      "Name=\"Record\"><KeloProperty Id=\"5\" Name=\"Title\" Value=\"hello\"/></KeloStorage>");
  CManagedObjectPtr<CKeloStoreUnknown> read = files.OpenXmlText(document);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetStorage().GetProperty(5, sofNoCreate).Build(), "hello");
  // Neither element is closed. The reader returns nothing at all and not the part it could read.
  EXPECT_FALSE(files.OpenXmlText("<KeloStorage Name=\"A\"><KeloStorage Name=\"B\">"));
  EXPECT_FALSE(files.OpenXmlStream(nullptr));
}

// The build's security engine makes no certificates: asked to, the check
// fails and nothing counts as usable.
TEST_F(Wrappers, AnUnusableCertificateWithCreateIsMadeAnewOrRefused) {
  CKeloStorage company;
  ASSERT_NO_FATAL_FAILURE(OpenCompany(company));
  CEngineSecurity security;
  CString message;
  // The same company passes this check when no certificate is asked for; the request to make one
  // is what turns it into a failure.
  EXPECT_FALSE(security.CheckCertificate(company, message, true));
  EXPECT_FALSE(security.ValidateCompany());
}

}  // namespace
}  // namespace kelo::app
