// The shell's device class over a small table of its own: lookup by exact id
// (letter case counts, hidden rows are found, the first of two equal ids
// wins), the option word, the error-info answer, bad input, Control with and
// without forwarding, a protocol that is not installed, and two modules that
// share an interface id.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/contracts/device_module_identities.h"
#include "platform/contracts/parser_ids.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "devices/module_kit/testing/device_run.h"
#include "devices/module_kit/testing/module_fixture.h"
#include "devices/module_shell/shell_com_device.h"
#include "devices/module_shell/shell_device.h"
#include "devices/module_shell/maker_settings.h"
#include "devices/module_shell/shell_strings.h"
#include "platform/registry/registry.h"
#include "platform/text/code_page.h"
#include "platform/oleaut/safearray.h"

using kelo::store::CKeloStoreDevice;

namespace kelo::devices::shell {

using kelo::parsers::CLSID_ComParserTuttnauerEdge;
using kelo::storage::smfSingleWriter;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;

namespace {

using kit::ModelSpec;
using kelo::record_format::Section;

// A compile-time index, because it serves both as a template argument of CShellComDevice and in
// the constant maker row. The tests borrow this module's class and interface ids; the model rows
// are their own.
constexpr std::size_t kModule = ShellModuleIndex("device_belimed_generic");
// A protocol class that no module registers.
constexpr const char* kUninstalledProtocol = "{5E1D0F00-0000-4000-8000-0000000000AB}";
constexpr const char* kFirst = "{5E1D0001-0000-4000-8000-0000000000AB}";
constexpr const char* kHidden = "{5E1D0002-0000-4000-8000-0000000000AB}";
constexpr const char* kCloud = "{5E1D0003-0000-4000-8000-0000000000AB}";
// Names the maker in the cloud family and the last part of the registry path in CloudHostGuard;
// the two must agree, or the host written is not the one looked up.
constexpr const char* kSettingMaker = "ShellSettingsTest";

constexpr kit::MakerSpec kMaker = {.module = &kShellModules[kModule].clsid};
// Each socket connection built from this family names the missing protocol, which is what makes
// Connect fail later.
constexpr ShellFamily kShell = {.network = {.socket = {.link_caption = true, .protocol = kUninstalledProtocol}}};
// The parser has to be an installed one: the protocol test needs Create to succeed, so that the
// protocol is the only part missing when Connect runs.
constexpr kit::FamilySpec kFamily = {.create = Create<kShell>, .maker = &kMaker,
                                     .parser = kGuidText<CLSID_ComParserTuttnauerEdge>.text,
                                     .transports = kit::kSocket, .category = 2};
constexpr ShellFamily kCloudShell = {.network = {.socket = {.cloud_host_of = kSettingMaker}}};
constexpr kit::FamilySpec kCloudFamily = {.create = Create<kCloudShell>, .maker = &kMaker,
                                          .parser = kGuidText<CLSID_ComParserTuttnauerEdge>.text,
                                          .transports = kit::kSocket, .category = 2};
// The order matters: both rows with kFirst differ only in type and flag, so a device of that id
// reads "First" (2011) if the earlier row is taken and "Duplicate" (2013) if the later one is.
constexpr ModelSpec kModels[] = {
    {.id = kFirst, .family = &kFamily, .prefix = 2010, .type = 2011},
    {.id = kHidden, .family = &kFamily, .prefix = 2010, .type = 2012, .flags = DeviceModelEntry::kHidden},
    // The same id again, with another type: never reached.
    {.id = kFirst, .family = &kFamily, .prefix = 2010, .type = 2013, .flags = DeviceModelEntry::kHidden},
    {.id = kCloud, .family = &kCloudFamily, .prefix = 2010, .type = 2011},
};
constexpr auto kTable = kit::MakeModelTable<kModels>();
// CShellComDevice takes the address of this function as a template argument. The span stays valid
// because kTable lives as long as the program.
std::span<const DeviceModelEntry> Table() { return kTable; }

constexpr kelo::com::StringEntry kStrings[] = {{2010, u"TST - "}, {2011, u"First"}, {2012, u"Hidden"},
                                               {2013, u"Duplicate"}};
// Registers the texts from a static object, before any test runs, so that the type ids in the rows
// resolve to words.
KELO_SHELL_STRING_TABLE(kStrings);

using CComDeviceRefusing = CShellComDevice<kModule, &Table, kRefuseControl>;
using CComDeviceForwarding = CShellComDevice<kModule, &Table, kForwardControl>;

class ShellComDevice : public kit::testing::ModuleFixture<CComDeviceForwarding> {
 protected:
  // Reads the type text a device holds in its information section. It is the type alone, without
  // the "TST - " prefix, and so tells which row built the device.
  CString TypeOf(const CKeloStorage& device) {
    return Section(device, Section::Information).GetProperty(6, sofNoCreate).Build();
  }
};

TEST_F(ShellComDevice, RowsAreFoundByTheirExactIdAndTheFirstOfEqualIdsWins) {
  CKeloStorage catalogue = CKeloStorage::CreateTemporary(smfSingleWriter);
  ASSERT_EQ(object_->DescribeModels(catalogue.GetDispatch()), S_OK);
  std::set<std::string> listed;
  // Two of the four rows are hidden, the second and the repeated one, which leaves these two ids
  // for the catalogue.
  const std::set<std::string> offered = {kFirst, kCloud};
  CKeloStorageEnumerator children(catalogue.GetStorageEnumerator());
  for (CKeloStorage child = children.GetFirst(); child.IsValid(); child = children.GetNext())
    listed.insert(child.GetProperty(kPropDeviceModelType, sofNoCreate).Build().GetString());
  EXPECT_EQ(listed, offered);

  EXPECT_EQ(TypeOf(Construct(kFirst)), "First");
  // Hiding a row only keeps it out of the catalogue: devices of that model are still constructed,
  // loaded and updated.
  CKeloStorage hidden = Construct(kHidden);
  EXPECT_EQ(TypeOf(hidden), "Hidden");
  EXPECT_EQ(object_->SetStorage(hidden.GetDispatch()), S_OK);
  EXPECT_EQ(object_->UpdateStorage(hidden.GetDispatch()), S_OK);
  // Small letters, a number instead of texts, texts that are no BSTRs.
  ExpectBadInputRefused(kFirst);
  SAFEARRAY* numbers = SafeArrayCreateVector(VT_I4, 0, 1);
  // The variant's type and array are set by hand, so the variant owns the array from here and
  // destroys it at the end of the test; a separate destroy would free it twice.
  CComVariant not_texts;
  not_texts.vt = VT_ARRAY | VT_I4;
  not_texts.parray = numbers;
  CComVariant target(list_.CreateUniqueStorage().GetDispatch());
  EXPECT_EQ(object_->Construct(not_texts, &target), E_INVALIDARG);
  // The storage has the proper device class and a well-formed id that no row carries, so the
  // refusal comes from the model lookup and not from a malformed storage.
  CKeloStorage unknown = list_.CreateUniqueStorage();
  unknown.SetClass(CKeloStoreDevice::GetClassId());
  unknown.CreateProperty(kPropDeviceModelType).SetValueString("{5E1D0009-0000-4000-8000-0000000000AB}", false, true);
  EXPECT_EQ(object_->Create(unknown.GetDispatch()), E_FAIL);
  EXPECT_EQ(object_->SetStorage(unknown.GetDispatch()), E_FAIL);
}

TEST_F(ShellComDevice, NullStoragesAreRefused) {
  EXPECT_TRUE(FAILED(object_->Create(nullptr)));
  EXPECT_TRUE(FAILED(object_->SetStorage(nullptr)));
  EXPECT_TRUE(FAILED(object_->DescribeModels(nullptr)));
  // No Create has succeeded on this object, so there is no device to connect.
  EXPECT_TRUE(FAILED(object_->Connect()));
}

TEST_F(ShellComDevice, OptionsStartAt1024AndErrorInfoIsTheModulesOwnInterfaceOnly) {
  LONG options = 0;
  ASSERT_EQ(object_->get_Options(&options), S_OK);
  EXPECT_EQ(options, 1024);
  // Writing replaces the whole word: 5 reads back as 5, where merging it into the initial 1024
  // would give 1029.
  ASSERT_EQ(object_->put_Options(5), S_OK);
  ASSERT_EQ(object_->get_Options(&options), S_OK);
  EXPECT_EQ(options, 5);
  // S_FALSE is itself a success code, so the answers are compared exactly; SUCCEEDED would accept
  // both.
  EXPECT_EQ(object_->InterfaceSupportsErrorInfo(kShellModules[kModule].interface_id), S_OK);
  for (const IID& iid : {IDevice::kIid, IDevice2::kIid, IDevice3::kIid})
    EXPECT_EQ(object_->InterfaceSupportsErrorInfo(iid), S_FALSE);
}

// Neither object is connected. The two classes share module and table and differ only in the last
// template argument, so the different error codes come from that choice alone.
TEST_F(ShellComDevice, ControlWithoutTransportFailsWhereForwardedAndIsNotImplementedElsewhere) {
  CComVariant out;
  EXPECT_EQ(object_->Control(CComVariant(1L), CComVariant(), &out), E_FAIL);
  CComPtr<CComDeviceRefusing> refusing = MakeComObject<CComDeviceRefusing>();
  EXPECT_EQ(refusing->Control(CComVariant(1L), CComVariant(), &out), E_NOTIMPL);
}

TEST_F(ShellComDevice, AProtocolThatIsNotInstalledFailsConnectNamingIt) {
  CKeloStorage device = Construct(kFirst, kClsidSocket);
  ASSERT_EQ(device.GetStorage(kClassConnection).GetProperty(6, sofNoCreate).Build(), kUninstalledProtocol);
  // Create accepts the device although its protocol is missing; the failure appears only at
  // Connect, which leaves its message in the device's information section.
  ASSERT_EQ(object_->Create(device.GetDispatch()), S_OK);
  EXPECT_EQ(object_->Connect(), E_FAIL);
  CString message = Section(device, Section::Information).GetProperty(kInfoMessage, sofNoCreate).Build();
  EXPECT_NE(message.Find(kUninstalledProtocol), -1) << message.GetString();
  // The word comes from the French message text, so rewording that text can break this check. Find
  // gives -1 when the word is absent.
  EXPECT_NE(message.Find("protocole"), -1) << message.GetString();
}

// The maker's cloud host, set by the administrator; removed again at the end.
class CloudHostGuard {
 public:
  // Creates the key with any missing parents. If that fails the guard stays silent, and the test
  // then fails on its host comparisons.
  explicit CloudHostGuard(const char* host) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, Path().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
      return;
    // The size of a REG_SZ value counts the closing zero: "cloud.example.org" has 17 characters
    // and is stored as 18 bytes.
    RegSetValueExA(key, kCloudHostValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(host),
                   static_cast<DWORD>(std::strlen(host) + 1));
    RegCloseKey(key);
  }
  // Deletes the maker's key together with its value; parent keys stay. Without this the setting
  // would outlive the test and break the empty-host checks of the next run.
  ~CloudHostGuard() { RegDeleteKeyW(HKEY_LOCAL_MACHINE, kelo::text::ToUtf16(Path()).c_str()); }

 private:
  static std::string Path() { return std::string("Software\\Quorvane\\Kelo\\Devices\\") + kSettingMaker; }
};

TEST_F(ShellComDevice, TheCloudHostComesOnlyFromTheSettingThatNamesIt) {
  // Constructs a new device on each call, so each result reflects the setting at that moment. A
  // property that was not written reads as an empty string.
  auto host = [&] {
    CKeloStorage socket = Construct(kCloud, kClsidSocket).GetStorage(kClassConnection).GetStorage(kClassSocketParameters);
    CKeloProperty property = socket.GetProperty(14, sofNoCreate);
    return property.IsValid() ? std::string(property.Build().GetString()) : std::string();
  };
  EXPECT_EQ(host(), "");
  {
    // The inner block bounds the setting's life: the guard removes it at the closing brace, and
    // the checks after it show that no earlier host is remembered.
    CloudHostGuard setting("cloud.example.org");
    EXPECT_EQ(CloudHostSetting(kSettingMaker), "cloud.example.org");
    EXPECT_EQ(host(), "cloud.example.org");
  }
  EXPECT_EQ(CloudHostSetting(kSettingMaker), "");
  EXPECT_EQ(host(), "");
}

// Belimed and 3M declare one interface id: each module's class answers it,
// and the registry tells the two classes apart by their class ids.
TEST(ShellModuleIdentities, ASharedInterfaceIdDoesNotMakeTwoModulesOne) {
  constexpr std::size_t kBelimed = ShellModuleIndex("device_belimed_generic");
  constexpr std::size_t kMmm = ShellModuleIndex("device_mmm_generic");
  // Fails the build if the two ids ever diverge, since the test would then no longer cover a
  // shared interface.
  static_assert(kShellModules[kBelimed].interface_id == kShellModules[kMmm].interface_id);
  EXPECT_NE(kShellModules[kBelimed].clsid, kShellModules[kMmm].clsid);
  CComPtr<CShellComDevice<kMmm, &Table, kRefuseControl>> mmm = MakeComObject<CShellComDevice<kMmm, &Table, kRefuseControl>>();
  CComPtr<CComDeviceRefusing> belimed = MakeComObject<CComDeviceRefusing>();
  // The cast through IDevice names one path to IUnknown, which stays unambiguous when a class
  // inherits several interfaces.
  for (IUnknown* object : {static_cast<IUnknown*>(static_cast<IDevice*>(mmm.Get())),
                           static_cast<IUnknown*>(static_cast<IDevice*>(belimed.Get()))}) {
    CComPtr<IDevice3> own;
    EXPECT_EQ(object->QueryInterface(kShellModules[kMmm].interface_id, reinterpret_cast<void**>(&own)), S_OK);
  }
  // Sets drop duplicates, so a size equal to the table's proves that no two modules share a class
  // id or a program id.
  std::set<std::string> classes, prog_ids;
  for (const DeviceModuleIdentity& module : kShellModules) {
    classes.insert(kelo::MakeGuidText(module.clsid).text);
    prog_ids.insert(module.version_independent_prog_id);
  }
  EXPECT_EQ(classes.size(), std::size(kShellModules));
  EXPECT_EQ(prog_ids.size(), std::size(kShellModules));
  // Pins the table's length: adding or removing a module means changing this number too.
  EXPECT_EQ(std::size(kShellModules), 41u);
}

}  // namespace
}  // namespace kelo::devices::shell
