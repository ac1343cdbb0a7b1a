// A Systec OPC UA autoclave as the devices engine runs it, against a
// node-opcua server on loopback that plays it: without a user name the
// client logs in anonymously and the cycle becomes a record (sterile);
// with a user name and password set, against a server whose user-name
// login encrypts the password, the client logs in with them and the cycle
// is recorded once the installation trusts the server's certificate;
// against a server that offers no such login, or whose certificate is not
// trusted, the client refuses the session, nothing is recorded, and for the
// certificate the device message says why until it is trusted. Either way
// the password appears in no file of the run nor in the device's storage. A
// server whose variables stand in another namespace answers every Read with
// BadNodeIdUnknown: nothing is recorded, and the device message says why
// until the variables are found.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/contracts/device_ids.h"
#include "platform/contracts/device_module_identities.h"
#include "platform/corelib/opcua/testing/steriliser_server.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "devices/systec/systec_models.h"
#include "parsers/framework/testing/test_host.h"
#include "platform/sys/testing/skip_without_peer.h"
#include "platform/text/code_page.h"
#include "record_format/process_data.h"
#include "record_format/section_table.h"
#include "store/kelo_store_device_information.h"
#include "store/kelo_store_record.h"
#include "store/secret_property.h"

using kelo::store::CKeloStoreDevice;

using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreRecord;

using kelo::devices::systec::CComDeviceSystecGeneric;

namespace {

using kelo::storage::smfMultiReader;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

namespace fs = std::filesystem;
using kelo::record_format::Section;

constexpr const char* kOpcDs = "{00C0D7A3-E1E2-4029-9C5E-4BEEE97DD405}";
constexpr ULONG kSocketHost = 4;
constexpr ULONG kSocketPort = 5;
constexpr ULONG kUserName = 8;
constexpr ULONG kPassword = 9;
constexpr ULONG kDeviceKind = 60;
constexpr ULONG kKindWithoutList = 2;
constexpr const char* kSecret = "Autoklav-Geheim-4711";

std::string Text(const CKeloStorage& node, ULONG id) {
  return std::string(node.GetProperty(id, sofNoCreate).Build().GetString());
}

// The device messages of the OPC UA protocol as a user of the built-in
// language reads them; "%s" stands for the server certificate's thumbprint.
constexpr char16_t kServerUntrusted[] =
    u"Le certificat %s du serveur OPC UA n'est pas approuv\u00e9 par cette installation ou n'est pas valide : le "
    u"mot de passe de l'appareil n'est pas envoy\u00e9, rien n'est enregistr\u00e9";
constexpr char16_t kPasswordUnsendable[] =
    u"Le mot de passe de l'appareil ne peut pas \u00eatre envoy\u00e9 chiffr\u00e9 au serveur OPC UA : la session "
    u"est refus\u00e9e, rien n'est enregistr\u00e9";
constexpr char16_t kNoVariableList[] =
    u"Aucune liste de variables OPC UA pour ce type d'appareil, rien n'est lu ni enregistr\u00e9 : v\u00e9rifier le "
    u"mod\u00e8le de l'appareil";

// A message as the device information keeps it (in the installation's
// code page).
std::string BuiltInMessage(const char16_t* message, const std::string& thumbprint = "") {
  std::string text = kelo::text::Utf16ToUtf8(message);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, thumbprint);
  return kelo::text::Utf8ToAnsi(text);
}

class SystecOpcUaRun : public kelo::devices::shell::testing::ShellModuleFixture<CComDeviceSystecGeneric> {
 protected:
  // The device on the socket to the server, run until finished.
  kelo::devices::kit::testing::RunResult Connect(const CKeloStorage& device,
                                                 const std::function<bool(int asked)>& finished) {
    CKeloStorage socket =
        device.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassSocketParameters);
    socket.CreateProperty(kSocketHost).SetValueString("127.0.0.1", false, true);
    socket.CreateProperty(kSocketPort).SetValueString(std::to_string(server_.Port()).c_str(), false, true);
    const CLSID module =
        kelo::devices::kShellModules[kelo::devices::ShellModuleIndex("device_systec_generic")].clsid;
    return kelo::devices::kit::testing::RunWithConnection(module, device, folder_.Path(), finished);
  }

  // The cycle the server plays, filed as the record of the batch.
  void ExpectTheSterileCycle(const kelo::devices::kit::testing::RunResult& result, const char* batch) {
    ASSERT_EQ(result.connect, S_OK);
    ASSERT_TRUE(result.filed);
    CKeloStoreRecord file(CKeloStorage::OpenFile(result.record_path.c_str(), smfMultiReader));
    CManagedObjectPtr<CKeloStoreDevice> copy = file.GetDevice();
    ASSERT_TRUE(copy);
    CKeloStorage process = Section(copy->GetStorage(), Section::ProcessData);
    EXPECT_EQ(Text(process, kelo::record_format::process_data::kProgramName.id), "Liquids 121");
    EXPECT_NE(Text(process, kelo::record_format::process_data::kResult.id).find("Sterile"), std::string::npos);
    CManagedObjectPtr<CKeloStoreDeviceInformation> information = copy->GetDeviceInformation(false, false);
    ASSERT_TRUE(information);
    EXPECT_EQ(information->GetCycleCounter(), batch);
    EXPECT_EQ(information->GetDeviceId(), "SY-0815");
    EXPECT_TRUE(Section(copy->GetStorage(), Section::Sensors).GetStorage("Sensor01").IsValid());
  }

  // The device with the user name and its password set: sealed with the
  // installation's key as the store keeps it, or in clear as an older
  // store may.
  CKeloStorage ConstructWithLogin(bool sealed) {
    CKeloStorage device = Construct(kOpcDs, kelo::devices::kClsidSocket);
    CKeloStorage parameters =
        device.GetStorage(kelo::devices::kClassConnection).GetStorage(kelo::devices::kClassProtocolParameters);
    parameters.CreateProperty(kUserName).SetValueString("operator", false, true);
    if (sealed) {
      EXPECT_TRUE(kelo::store::WriteSecretProperty(parameters.CreateProperty(kPassword), kSecret, false, true));
    } else {
      parameters.CreateProperty(kPassword).SetValueString(kSecret, false, true);
    }
    return device;
  }

  void ExpectThePasswordNowhere(const CKeloStorage& device) {
    for (const auto& entry : fs::recursive_directory_iterator(folder_.Path())) {
      if (!entry.is_regular_file()) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(bytes.find(kSecret), std::string::npos) << entry.path();
    }
    const std::string information = Text(Section(device, Section::Information), kelo::devices::kInfoMessage);
    EXPECT_EQ(information.find(kSecret), std::string::npos);
  }

  // The installation's common data, its trusted certificates among them,
  // lie in the test's folder while it runs.
  class CommonFolder {
   public:
    explicit CommonFolder(const fs::path& path) : path_(path) {
      if (const char* old = ::getenv(kSetting)) old_ = old;
      ::setenv(kSetting, path.c_str(), 1);
    }
    ~CommonFolder() { old_.empty() ? ::unsetenv(kSetting) : ::setenv(kSetting, old_.c_str(), 1); }
    const fs::path& Path() const { return path_; }

   private:
    static constexpr char kSetting[] = "KELO_COMMON_DIR";
    fs::path path_;
    std::string old_;
  };

  kelo::parsers::testing::CTestFolder folder_{"kelo-systec-opcua"};
  CommonFolder common_{folder_.Path() / "common"};
  kelo::opcua_peer::SteriliserServer server_{folder_.Path(), "systec", kelo::opcua_peer::FreeLoopbackPort()};
};

TEST_F(SystecOpcUaRun, AnAnonymousSessionRecordsTheSterileCycle) {
  if (std::string missing = kelo::opcua_peer::PeerMissing(); !missing.empty())
    return kelo::sys::testing::SkipOrFailWithoutPeer(missing);
  ASSERT_TRUE(server_.Start(17)) << "the node-opcua server did not start";
  CKeloStorage device = Construct(kOpcDs, kelo::devices::kClsidSocket);
  const CKeloStorage information = Section(device, Section::Information);
  std::string messages;
  // The cycle ends with the fifth Read; the next one starting is not needed.
  ExpectTheSterileCycle(Connect(device,
                                [&](int asked) {
                                  messages += Text(information, CKeloStoreDeviceInformation::DEVICE_MESSAGE);
                                  return asked >= 1 && server_.Reads() >= 6;
                                }),
                        "17");
  EXPECT_EQ(messages, "") << "variables the server knows leave the device message empty";
}

TEST_F(SystecOpcUaRun, WithAUserNameTheServerThatEncryptsThePasswordAcceptsItAndTheCycleIsRecorded) {
  if (std::string missing = kelo::opcua_peer::PeerMissing(); !missing.empty())
    return kelo::sys::testing::SkipOrFailWithoutPeer(missing);
  server_.AcceptLogin("operator", kSecret);
  ASSERT_TRUE(server_.Start(18)) << "the node-opcua server did not start";
  ASSERT_TRUE(server_.TrustIn(common_.Path()));
  CKeloStorage device = ConstructWithLogin(true);
  ExpectTheSterileCycle(Connect(device, [&](int asked) { return asked >= 1 && server_.Reads() >= 6; }), "18");
  EXPECT_GE(server_.Logins(), 1);
  ExpectThePasswordNowhere(device);
}

// A server that encrypts the password, but under a certificate the
// installation does not trust: whoever answers could open the password
// with that certificate's key, so none is sent and no session is made, and
// the device message names the certificate. Once an administrator trusts
// it, the client logs in at its next attempt and the message goes.
TEST_F(SystecOpcUaRun, WithAUserNameAServerWhoseCertificateIsNotTrustedGetsNoPasswordUntilTrusted) {
  if (std::string missing = kelo::opcua_peer::PeerMissing(); !missing.empty())
    return kelo::sys::testing::SkipOrFailWithoutPeer(missing);
  server_.AcceptLogin("operator", kSecret);
  ASSERT_TRUE(server_.Start(18)) << "the node-opcua server did not start";
  CKeloStorage device = ConstructWithLogin(true);
  const CKeloStorage information = Section(device, Section::Information);
  std::string said;
  int logins_untrusted = -1, reads_untrusted = -1;
  bool trusted = false;
  // Two sessions refused: the message stands across the client's attempts.
  const auto result = Connect(device, [&](int) {
    const std::string message = Text(information, CKeloStoreDeviceInformation::DEVICE_MESSAGE);
    if (!trusted && !message.empty() && server_.Sessions() >= 2) {
      said = message;
      logins_untrusted = server_.Logins();
      reads_untrusted = server_.Reads();
      trusted = server_.TrustIn(common_.Path());
    }
    return trusted && message.empty() && server_.Reads() >= 1;
  });
  ASSERT_EQ(result.connect, S_OK);
  EXPECT_EQ(logins_untrusted, 0);
  EXPECT_EQ(reads_untrusted, 0);
  ASSERT_TRUE(trusted);
  EXPECT_EQ(said, BuiltInMessage(kServerUntrusted, server_.Thumbprint()));
  EXPECT_EQ(Text(information, CKeloStoreDeviceInformation::DEVICE_MESSAGE), "");
  EXPECT_GE(server_.Logins(), 1);
  ExpectThePasswordNowhere(device);
}

// A device kind without a variable list: the client asks the server
// nothing, and the device message says so from the first pass on.
TEST_F(SystecOpcUaRun, AKindWithoutAVariableListReadsNothingAndTheDeviceMessageSaysSo) {
  CKeloStorage device = Construct(kOpcDs, kelo::devices::kClsidSocket);
  device.GetStorage(kelo::devices::kClassConnection)
      .GetStorage(kelo::devices::kClassProtocolParameters)
      .CreateProperty(kDeviceKind)
      .SetValueULong(kKindWithoutList, false, true);
  const CKeloStorage information = Section(device, Section::Information);
  std::string said;
  const auto result = Connect(device, [&](int) {
    said = Text(information, CKeloStoreDeviceInformation::DEVICE_MESSAGE);
    return !said.empty();
  });
  ASSERT_EQ(result.connect, S_OK);
  EXPECT_EQ(said, BuiltInMessage(kNoVariableList));
  EXPECT_FALSE(result.filed);
}

TEST_F(SystecOpcUaRun, WithAUserNameAServerThatCannotEncryptThePasswordIsRefusedAndThePasswordGoesNowhere) {
  if (std::string missing = kelo::opcua_peer::PeerMissing(); !missing.empty())
    return kelo::sys::testing::SkipOrFailWithoutPeer(missing);
  ASSERT_TRUE(server_.Start(17)) << "the node-opcua server did not start";
  CKeloStorage device = ConstructWithLogin(false);
  // Two sessions created and each refused before its activation: the
  // client tried again after its back-off, and never read.
  const CKeloStorage information = Section(device, Section::Information);
  std::string said;
  const auto result = Connect(device, [&](int) {
    said = Text(information, CKeloStoreDeviceInformation::DEVICE_MESSAGE);
    return server_.Sessions() >= 2 && !said.empty();
  });
  ASSERT_EQ(result.connect, S_OK);
  EXPECT_TRUE(result.consumed);
  EXPECT_EQ(server_.Reads(), 0);
  EXPECT_FALSE(result.filed);
  EXPECT_EQ(said, BuiltInMessage(kPasswordUnsendable));
  ExpectThePasswordNowhere(device);
}

TEST_F(SystecOpcUaRun, VariablesInAnotherNamespaceRecordNothingAndTheDeviceMessageSaysWhy) {
  if (std::string missing = kelo::opcua_peer::PeerMissing(); !missing.empty())
    return kelo::sys::testing::SkipOrFailWithoutPeer(missing);
  server_.UseForeignNamespace();
  ASSERT_TRUE(server_.Start(17)) << "the node-opcua server did not start";
  CKeloStorage device = Construct(kOpcDs, kelo::devices::kClsidSocket);
  const CKeloStorage information = Section(device, Section::Information);
  std::string said;
  int reads_while_foreign = -1;
  bool restart_ok = false;
  // Once the message stands, the server comes back with its variables in
  // its own namespace: the first Read that finds them takes the message back.
  const auto result = Connect(device, [&](int) {
    const std::string message = Text(information, CKeloStoreDeviceInformation::DEVICE_MESSAGE);
    if (said.empty() && !message.empty()) {
      said = message;
      reads_while_foreign = server_.Reads();
      server_.UseForeignNamespace(false);
      restart_ok = server_.Start(18);
    }
    return !said.empty() && (!restart_ok || (message.empty() && server_.Reads() >= 1));
  });
  ASSERT_EQ(result.connect, S_OK);
  EXPECT_NE(said.find("BadNodeIdUnknown"), std::string::npos) << said;
  EXPECT_EQ(reads_while_foreign, 0);
  EXPECT_TRUE(restart_ok);
  EXPECT_EQ(Text(information, CKeloStoreDeviceInformation::DEVICE_MESSAGE), "");
}

}  // namespace
