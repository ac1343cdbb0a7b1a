/*
 * Checks how the engine's Config call brings a device list in line with an XML document. Small
 * builders turn rows of plain strings into a document, the fixture's AddDevice fills the list,
 * Apply runs the call, and the tests then read the list or the device storages back. A test keeps
 * one list for its whole run, so the table tests empty it and add their devices again for each
 * row. The rows show the order of matching: the key pairs an element with a device first, and
 * model and module count only for what is left over.
 */
#include <algorithm>

#include "platform/crypto/testing/installation_key_guard.h"
#include "engines/devices/tests/engine_fixture.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_devices.h"
#include "store/secret_property.h"
#include "platform/text/code_page.h"

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreDeviceComponents;
using kelo::store::CKeloStoreDeviceConnection;
using kelo::store::CKeloStoreDeviceConnectionProtocolParameters;
using kelo::store::CKeloStoreDeviceInformation;
using kelo::store::CKeloStoreDevices;

namespace {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

// Filled by position, so {"A", "key-A", "Ay"} leaves module, transport and extra at their
// defaults. A new field put in front of these three would shift the rows that give them.
struct XmlDevice {
  std::string name;
  // Matches a listed device when it equals the key AddDevice gave it, by default "key-" plus the
  // name.
  std::string key;
  std::string deviceName;
  std::string module = TestModuleText();
  std::string transport = kTestTransportText;
  std::string extra;  // more elements inside the connection section
};

// The value goes in as it is, with no XML escaping, so test values must do without quotes, & and
// <.
std::string Property(int id, const std::string& value) {
  return "<KeloProperty Id=\"" + std::to_string(id) + "\" Value=\"" + value + "\"/>";
}

// inner is finished XML, so calls nest and build the tree from the inside out.
std::string Storage(const std::string& cls, const std::string& name, const std::string& inner) {
  return "<KeloStorage Class=\"" + cls + "\" Name=\"" + name + "\">" + inner + "</KeloStorage>";
}

// An empty transport leaves property 5 out of the connection, and such a device counts as
// incomplete.
std::string DeviceXml(const XmlDevice& d) {
  std::string connection = Storage(CKeloStoreDeviceConnection::GetClassId(), "0200.Connection",
                                   (d.transport.empty() ? "" : Property(5, d.transport)) + d.extra);
  // Property ids count per section: 4 is the model here, the module in Components and the device
  // name in the information section, while 5 is the key here and the transport in the connection.
  return Storage(CKeloStoreDevice::GetClassId(), d.name,
                 Property(4, kModelFull) + Property(5, d.key) +
                     Storage(CKeloStoreDeviceComponents::GetClassId(), "Components", Property(4, d.module)) +
                     connection +
                     Storage(CKeloStoreDeviceInformation::GetClassId(), "0000.Information", Property(4, d.deviceName)));
}

std::string ListXml(const std::vector<XmlDevice>& devices) {
  std::string inner;
  for (const XmlDevice& d : devices) inner += DeviceXml(d);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + Storage(CKeloStoreDevices::GetClassId(), "Devices", inner);
}

class DeviceConfig : public EngineFixture {
 protected:
  // Returns the HRESULT and hands the message text back as UTF-8, so the accented texts of the
  // tables compare as written. A result that is no BSTR gives "", which the tables read as no
  // message.
  HRESULT Apply(const std::string& xml, std::string& messages) {
    CComVariant source(CComBSTR(xml.c_str()));
    CComVariant target = AsVariant(list_);
    CComVariant result;
    HRESULT hr = engine_->Config(source, nullptr, &target, &result);
    messages = result.vt == VT_BSTR ? kelo::text::Utf16ToUtf8(result.bstrVal) : "";
    return hr;
  }
  static std::string DeviceName(const CKeloStorage& device) {
    return Information(device).GetProperty(CKeloStoreDeviceInformation::DEVICE_NAME, sofNoCreate).Build().GetString();
  }
};

// Each row starts from A with key-A and B with key-B. In the first row the element "Other" carries
// key-A, so the storage keeps its name A and only its device name turns into "Renamed".
TEST_F(DeviceConfig, DocumentsBringTheListInLine) {
  struct Case {
    const char* what;
    std::string xml;
    HRESULT expected;
    std::vector<std::string> names;  // the list afterwards, in its order
    std::string message;             // part of the messages ("" for none)
    // Null and "" differ: null leaves the name unchecked, while "" in the blank name row demands
    // an empty device name although the document carries two spaces.
    const char* nameOfA = nullptr;   // the device name of "A" afterwards, when checked
  } cases[] = {
      {"matched by key, renamed", ListXml({{"Other", "key-A", "Renamed"}, {"B", "key-B", "Bee"}}), S_OK, {"A", "B"}, "",
       "Renamed"},
      // "B" has the model and module of "New", so it becomes that device.
      {"same model takes the device over", ListXml({{"A", "key-A", "Ay"}, {"New", "key-N", "Neu"}}), S_OK, {"A", "B"}, "",
       "Ay"},
      // The document is the whole list: without a complete device it is empty.
      {"no complete device", ListXml({{"A", "key-A", "Ay", TestModuleText(), ""}}), S_OK, {}, "Appareil incomplet"},
      {"an unknown module", ListXml({{"A", "key-A", "Ay"}, {"X", "key-X", "Ix", "{00000000-0000-0000-0000-0000000000AA}"}}),
       S_OK, {"A"}, "Appareil non créé"},
      {"a device named only by a broken element goes",
       ListXml({{"A", "key-A", "Ay"}, {"B", "key-B", "Bee", TestModuleText(), "", Property(7, "s3cret-pin")}}), S_OK,
       {"A"}, "Appareil incomplet"},
      {"blank name kept", ListXml({{"A", "key-A", "  "}, {"B", "key-B", "Bee"}}), S_OK, {"A", "B"}, "", ""},
      {"not XML", "<KeloStorage Class=", E_FAIL, {"A", "B"}, "Données invalides"},
      {"no document", "nothing here", E_FAIL, {"A", "B"}, "Pas de données"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The list still holds what the row before left in it.
    for (const std::string& name : ChildNames(list_)) list_.RemoveStorage(name.c_str());
    CKeloStorage a = AddDevice("A");
    AddDevice("B");
    // Only a property that has a name takes a value from the document.
    Information(a).CreateProperty(CKeloStoreDeviceInformation::DEVICE_NAME).SetName(u"Name");
    std::string messages;
    // A document that cannot be read answers E_FAIL and leaves A and B in place. A readable one
    // answers S_OK even when single devices are refused, and then only the messages tell of it.
    EXPECT_EQ(Apply(c.xml, messages), c.expected);
    std::vector<std::string> names = ChildNames(list_);
    // Both sides are compared sorted, so the order in which the list holds its storages is not
    // checked.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names);
    if (c.message.empty())
      EXPECT_EQ(messages, "");
    else
      EXPECT_NE(messages.find(c.message), std::string::npos) << messages;
    // Checked for every row: the value of property 7 in the broken element must not turn up in the
    // messages. Only the front of it is searched for, so a shortened form would be found too.
    EXPECT_EQ(messages.find("s3cret"), std::string::npos);
    if (c.nameOfA) {
      EXPECT_EQ(DeviceName(list_.GetStorage("A")), c.nameOfA);
    }
  }
  // The device made for "New" was built by its module.
  EXPECT_TRUE(list_.GetStorage("A").GetStorage("Components").IsValid());
}

// Model and module alone pair a device with a descriptor only where one of
// each is left: a device that goes never takes over another device's
// settings, nor does a new one get the storage (and with it the records) of
// a device that goes. Each device of the list is marked before the merge, so
// a device afterwards shows whether it is an earlier storage.
TEST_F(DeviceConfig, ModelAndModuleAlonePairOnlyTheLastDeviceLeft) {
  // No document contains a storage of this name, so finding it afterwards means the storage was
  // there before Config ran.
  constexpr char kEarlier[] = "Earlier";
  // In the first row key-B pairs B, which leaves A and "New", one of each, so A keeps its storage
  // and gets the device name "Neu". In the second key-C pairs C, but A and B stand against "New1"
  // and "New2", so both go and two devices are built without the mark.
  struct Case {
    const char* what;
    std::vector<const char*> devices;
    std::vector<XmlDevice> xml;
    std::vector<std::string> names;                          // the list afterwards, sorted
    // Filled only for devices that keep their earlier storage, since the test gave just those a
    // named property that can take the value.
    std::vector<std::pair<const char*, const char*>> named;  // device, its device name afterwards
    std::vector<std::string> earlier;                        // the earlier storages among them, sorted
  } cases[] = {
      {"one left of each", {"A", "B"}, {{"B", "key-B", "Bee"}, {"New", "key-N", "Neu"}}, {"A", "B"},
       {{"A", "Neu"}, {"B", "Bee"}}, {"A", "B"}},
      {"two left of each", {"A", "B", "C"}, {{"C", "key-C", "Cee"}, {"New1", "key-1", "Eins"}, {"New2", "key-2", "Zwei"}},
       {"C", "New1", "New2"}, {{"C", "Cee"}}, {"C"}},
      {"names equal", {"A", "B"}, {{"A", "key-A", "Ay"}, {"B", "key-B", "Bee"}}, {"A", "B"}, {{"A", "Ay"}, {"B", "Bee"}},
       {"A", "B"}},
      {"one device renamed", {"A"}, {{"Renamed", "key-R", "Arr"}}, {"A"}, {{"A", "Arr"}}, {"A"}},
      {"two devices left, one new", {"A", "B"}, {{"New", "key-N", "Neu"}}, {"New"}, {}, {}},
      {"one device left, two new", {"A"}, {{"New1", "key-1", "Eins"}, {"New2", "key-2", "Zwei"}}, {"New1", "New2"}, {},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& name : ChildNames(list_)) list_.RemoveStorage(name.c_str());
    for (const char* device : c.devices) {
      CKeloStorage added = AddDevice(device);
      Information(added).CreateProperty(CKeloStoreDeviceInformation::DEVICE_NAME).SetName(u"Name");
      ASSERT_TRUE(added.CreateStorage(kEarlier).IsValid());
    }
    std::string messages;
    EXPECT_EQ(Apply(ListXml(c.xml), messages), S_OK);
    EXPECT_EQ(messages, "");
    std::vector<std::string> names = ChildNames(list_);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, c.names);
    for (const auto& [device, device_name] : c.named) EXPECT_EQ(DeviceName(list_.GetStorage(device)), device_name) << device;
    std::vector<std::string> earlier;
    // names is sorted by now, so earlier comes out sorted as well.
    for (const std::string& name : names)
      if (list_.GetStorage(name.c_str(), sofNoCreate).GetStorage(kEarlier, sofNoCreate).IsValid()) earlier.push_back(name);
    EXPECT_EQ(earlier, c.earlier);
  }
}

// A configuration brings secrets in clear (from older days) or sealed; the
// device keeps them sealed, and a seal of another installation, which
// nothing here could open, does not replace the device's own value.
TEST_F(DeviceConfig, SecretsOfTheProtocolAreKeptSealed) {
  using Params = CKeloStoreDeviceConnectionProtocolParameters;
  kelo::crypto::testing::InstallationKeyGuard key;
  CKeloStorage a = AddDevice("A");
  auto parameters = CKeloStoreDeviceConnection(a.GetStorage(CKeloStoreDeviceConnection::GetClassId()))
                        .GetProtocolParameters(Params::PASSWORD | Params::DEVICE_PIN | Params::TOKEN, true, false);
  ASSERT_TRUE(parameters);
  ASSERT_TRUE(parameters->SetSecret(21, "own token", false, true));
  // Reads the stored text and not the secret behind it, which gives a seal to put into the
  // document.
  auto sealed_text = [&](ULONG id) { return std::string(parameters->GetProperty(id).Build().GetString()); };
  // The seal of "4711" is noted and the property then overwritten with "0000" further down, so
  // finding "4711" at the end shows that it came from the document.
  ASSERT_TRUE(parameters->SetSecret(20, "4711", false, true));
  const std::string pin = sealed_text(20);
  key.UseAnotherInstallation();
  ASSERT_TRUE(parameters->SetSecret(21, "foreign token", false, true));
  const std::string foreign = sealed_text(21);
  // The device's own values are set after the switch back, so Config meets a token that this
  // installation can open.
  key.UseOwnInstallation();
  ASSERT_TRUE(parameters->SetSecret(20, "0000", false, true));
  ASSERT_TRUE(parameters->SetSecret(21, "own token", false, true));

  XmlDevice device{"A", "key-A", "Ay"};
  // Three kinds side by side: property 9 in clear, 20 sealed here, 21 sealed by the other
  // installation. The first is taken over and sealed, the second taken over, the third passed
  // over.
  device.extra = Storage(Params::GetClassId(), "Protocol-Parameter",
                         Property(9, "clear password") + Property(20, pin) + Property(21, foreign));
  std::string messages;
  ASSERT_EQ(Apply(ListXml({device}), messages), S_OK);
  // Passing over the foreign seal is not reported.
  EXPECT_EQ(messages, "");
  EXPECT_EQ(parameters->GetSecret(9), "clear password");
  // The check above sees only the opened secret, so the stored text is looked at as well.
  EXPECT_TRUE(kelo::store::IsSealedSecretText(parameters->GetProperty(9).Build()));
  EXPECT_EQ(parameters->GetSecret(20), "4711");
  EXPECT_EQ(parameters->GetSecret(21), "own token");
}

// The result text tells the cases apart: a number as source gives an empty text, a single device
// as target gives a message, and the list keeps A.
TEST_F(DeviceConfig, SourceAndTargetMustBeUsable) {
  AddDevice("A");
  CComVariant number(static_cast<LONG>(5));
  CComVariant target = AsVariant(list_);
  CComVariant result;
  EXPECT_EQ(engine_->Config(number, nullptr, &target, &result), E_FAIL);
  EXPECT_EQ(CString(result.bstrVal), "");
  EXPECT_EQ(engine_->Config(number, nullptr, nullptr, &result), E_FAIL);

  CComVariant source(CComBSTR(ListXml({{"A", "key-A", "Ay"}}).c_str()));
  CComVariant device = AsVariant(list_.GetStorage("A"));
  EXPECT_EQ(engine_->Config(source, nullptr, &device, &result), E_FAIL);
  EXPECT_EQ(CString(result.bstrVal), "Erreur inconnue lors de la configuration");
  EXPECT_EQ(ChildNames(list_), std::vector<std::string>{"A"});
}

// Both fields carry Id 9 and differ only in name. Merged by id, "Room" would overwrite "Batch" and
// only "3" would be left.
TEST_F(DeviceConfig, UserFieldsAreMergedByName) {
  CKeloStorage a = AddDevice("A");
  const std::string fields =
      Storage(SectionClass(Section::UserFields), "1000.UserDefined",
              "<KeloProperty Id=\"9\" Name=\"Batch\" Value=\"42\"/><KeloProperty Id=\"9\" Name=\"Room\" Value=\"3\"/>");
  std::string xml = ListXml({{"A", "key-A", "Ay"}});
  // The last two end tags in a row are those of the device and the list, so the section lands just
  // before the device's end tag and becomes its last child.
  xml.insert(xml.rfind("</KeloStorage></KeloStorage>"), fields);
  std::string messages;
  ASSERT_EQ(Apply(xml, messages), S_OK) << messages;
  CKeloStorage section = a.GetStorage(SectionClass(Section::UserFields));
  ASSERT_TRUE(section.IsValid());
  std::vector<std::string> values;
  // The ids the fields end up with are not assumed; the names pick them out.
  for (ULONG id : section.GetAllPropertyIds()) {
    CKeloProperty field = section.GetProperty(id, sofNoCreate);
    if (field.GetName() == "Batch" || field.GetName() == "Room") values.push_back(field.Build().GetString());
  }
  EXPECT_EQ(values, (std::vector<std::string>{"42", "3"}));  // two fields, neither overwrote the other
}

}  // namespace
