/*
 * Creates Zared device models, lets them write their device storage and reads the result back by
 * section and property id. Some cases hand a bare model object to Written, which stores it under
 * the fixture's list without a transport; the serial ones go through the module object, with
 * Construct first and then Create on the same storage. Refresh, ApplyConnectionDefaultsToDevice
 * and UpdateStorage are called on a storage that InitStorage has filled before, so the write has
 * to come first. Properties are read through Existing, which creates nothing, so a check cannot
 * bring about what it looks for.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/crypto/testing/installation_key_guard.h"
#include "devices/framework/describe.h"
#include "devices/zared/device_zared_network.h"
#include "devices/zared/device_zared_serial.h"
#include "devices/zared/tests/zared_fixture.h"
#include "devices/zared/zared_ids.h"
#include "store/kelo_store_counters.h"
#include "store/kelo_store_device_connection.h"
#include "store/secret_property.h"
#include "store/kelo_store_service_notes.h"

using kelo::devices::CreateDeviceModel;

using kelo::devices::CDeviceBase;

using kelo::store::CKeloStoreDevice;
using kelo::store::CKeloStoreServiceNotes;

using kelo::store::CKeloStoreDeviceConnectionProtocolParameters;

using kelo::devices::zared::CDeviceZared7111;
using kelo::devices::zared::CDeviceZared85xx3001;
using kelo::devices::zared::CDeviceZared862x01;
using kelo::devices::zared::CDeviceZaredCube01;
using kelo::devices::zared::CDeviceZaredKsPrinter;
using kelo::devices::zared::CDeviceZaredNovotronic05;
using kelo::devices::zared::CDeviceZaredNovotronic11;
using kelo::devices::zared::CDeviceZaredProfitronicPlus8535;
using kelo::devices::zared::CDeviceZaredSterilizer;
using kelo::devices::zared::CDeviceZaredXkm01;

using kelo::devices::zared::CDeviceZaredDgs;
using kelo::devices::zared::CDeviceZaredNovotronicDebug;

using namespace kelo::devices::zared;
using kelo::record_format::Section;

namespace {

using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

// Takes the list by value, so the caller's own list keeps its order. Checks can then compare which
// names exist without depending on the order in which the storage enumerates them.
std::vector<std::string> Sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

// One model and the sections expected in a device it has just written. The rows of kCases fill it
// by position, so a new field moves what follows it in them.
struct StorageCase {
  const char* name;
  // A pointer to the factory, not a model, so that the loop builds a new object for the row it
  // checks.
  std::unique_ptr<CDeviceBase> (*create)();
  // Compared as it stands with a sorted list, so the names must ascend in byte order, as in
  // Sensor01, Sensor03a, Sensor05.
  std::vector<std::string> sensors;  // in position order
  // Sorted before the comparison, so a row may name its counters in any order; an empty list means
  // that no counter may be there.
  std::vector<std::string> counters;
  bool display;
  // Stands for two sections, the lines and the calculated values, which are expected together or
  // not at all.
  bool lines;
  ULONG category;
};

// These are names of storages in the counter list and are compared whole, with case.
const char* kHours = "U0eapu3oCvcru5shIm5jaev0Dg";
const char* kLoads = "X1n2kb01VsjjevksIb0pefjfRh";
const char* kDrying = "Uqfsm2t34l21enk4Nuqlowna3f";

class ModelStorageTest : public ZaredFixture {
 protected:
  static std::vector<std::string> SensorsByPosition(const CKeloStorage& device) {
    std::vector<std::pair<ULONG, std::string>> found;
    CKeloStorage sensors = device.GetStorage(kClassSensors);
    for (const std::string& key : ChildNames(sensors)) {
      CKeloStorage sensor = sensors.GetStorage(key.c_str());
      found.emplace_back(Existing(sensor, 3).GetName() == kelo::devices::LoadText(30701) ? 1 : 0, key);
    }
    std::vector<std::string> keys;
    for (auto& [first, key] : found) keys.push_back(key);
    return Sorted(keys);
  }
};

TEST_F(ModelStorageTest, NewDevicesHoldTheSectionsOfTheirFamily) {
  const StorageCase kCases[] = {
      {"Novotronic05", &CreateDeviceModel<CDeviceZaredNovotronic05>, {"Sensor01"}, {kHours, kLoads, kDrying}, true, true, 3},
      {"KsPrinter", &CreateDeviceModel<CDeviceZaredKsPrinter>, {}, {}, false, false, 3},
      {"Sterilizer", &CreateDeviceModel<CDeviceZaredSterilizer>, {"Sensor01", "Sensor02", "Sensor03"}, {kHours, kLoads}, true, false, 2},
      {"85xx3001", &CreateDeviceModel<CDeviceZared85xx3001>,
       {"Sensor01", "Sensor02", "Sensor03", "Sensor04", "Sensor05", "Sensor06", "Sensor07"}, {}, true, false, 3},
      {"862x01", &CreateDeviceModel<CDeviceZared862x01>, {}, {}, true, false, 3},
      {"8535", &CreateDeviceModel<CDeviceZaredProfitronicPlus8535>, {"Sensor01", "Sensor03a", "Sensor05"}, {}, true, true, 3},
      {"Dgs", &CreateDeviceModel<CDeviceZaredDgs>,
       {"Sensor01", "Sensor02", "Sensor03", "Sensor04", "Sensor05", "Sensor06", "Sensor07"}, {}, true, false, 2},
  };
  for (const StorageCase& c : kCases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<CDeviceBase> model = c.create();
    CKeloStorage device = Written(*model);
    EXPECT_EQ(Sorted(ChildNames(device.GetStorage(kClassSensors))), c.sensors);
    std::vector<std::string> counters = ChildNames(Section(device, Section::CounterList));
    // Both sides are sorted: kHours, kLoads, kDrying from the table becomes kHours, kDrying,
    // kLoads, because U0 comes before Uq and both come before X1.
    EXPECT_EQ(Sorted(counters), Sorted(c.counters));
    // The flag is compared with IsValid, so a section that turns up where the row says false fails
    // just as a missing one does.
    EXPECT_EQ(Section(device, Section::Display).IsValid(), c.display);
    EXPECT_EQ(device.GetStorage(kClassLines).IsValid(), c.lines);
    EXPECT_EQ(device.GetStorage(kClassCalculatedValues).IsValid(), c.lines);
    CKeloStorage information = Section(device, Section::Information);
    EXPECT_EQ(Existing(information, kelo::devices::kInfoCategory).GetValueULong(), c.category);
    EXPECT_EQ(Existing(information, kelo::devices::kInfoCompany).Build(), "Zared & Cie. KG");
  }
}

TEST_F(ModelStorageTest, SensorRowsFollowTheirTables) {
  CDeviceZaredCube01 cube;
  CKeloStorage sensors = Written(cube).GetStorage(kClassSensors);
  CKeloStorage pressure = sensors.GetStorage("Sensor02");
  // The sign has to survive the way from the sensor table into the stored double.
  EXPECT_DOUBLE_EQ(Existing(pressure, 14).GetValueDouble(), -1.0);
  EXPECT_EQ(Existing(pressure, 11).GetValueULong(), 2u);
  // The text is the name of property 3, not its value, and is loaded by its number instead of
  // being spelled out here.
  EXPECT_EQ(Existing(pressure, 3).GetName(), kelo::devices::LoadText(30702));

  CDeviceZared85xx3001 washer;
  CKeloStorage washerSensors = Written(washer).GetStorage(kClassSensors);
  for (const char* key : {"Sensor01", "Sensor02", "Sensor06"})
    EXPECT_DOUBLE_EQ(Existing(washerSensors.GetStorage(key), 12).GetValueDouble(), 0.1) << key;
}

TEST_F(ModelStorageTest, SecondWriteKeepsUserValues) {
  CDeviceZaredNovotronic05 model;
  CKeloStorage device = Written(model);
  CKeloStorage information = Section(device, Section::Information);
  Existing(information, kelo::devices::kInfoDeviceName).SetValueString("MN - Ward 3", false, true);
  CKeloStorage a0 = device.GetStorage(kClassCalculatedValues).GetStorage("CalculatedValue01");
  Existing(a0, 4096).SetValueDouble(12, VT_R8, false, true);
  // Called directly, because Written would make a new storage and the changed values would not be
  // in it.
  ASSERT_EQ(model.InitStorage(device, nullptr), S_OK);
  EXPECT_EQ(Existing(information, kelo::devices::kInfoDeviceName).Build(), "MN - Ward 3");
  EXPECT_DOUBLE_EQ(Existing(a0, 4096).GetValueDouble(), 12.0);
}

// Refresh runs twice on one device before the notes are counted: a Sterilizer must end with 10,
// not with the 20 it would have if both runs added the set.
TEST_F(ModelStorageTest, ServiceNotesAreAddedOnce) {
  struct NotesCase {
    std::unique_ptr<CDeviceBase> (*create)();
    LONG notes;
  };
  const NotesCase kCases[] = {
      {&CreateDeviceModel<CDeviceZaredNovotronic05>, 5},
      {&CreateDeviceModel<CDeviceZaredNovotronic11>, 5},
      {&CreateDeviceModel<CDeviceZaredSterilizer>, 10},
      {&CreateDeviceModel<CDeviceZaredNovotronicDebug>, 22},
      {&CreateDeviceModel<CDeviceZared7111>, 0},
  };
  for (const NotesCase& c : kCases) {
    std::unique_ptr<CDeviceBase> model = c.create();
    CKeloStorage device = Written(*model);
    CComVariant hint(LONG(1));
    for (int run = 0; run < 2; ++run) EXPECT_EQ(model->Refresh(hint, device), S_OK);
    CKeloStoreDevice store(device);
    CManagedObjectPtr<CKeloStoreServiceNotes> notes = store.GetServiceNotes(false, false);
    // Without a notes object the count is taken as zero, so the 7111 row passes with an absent
    // collection as well as with an empty one.
    EXPECT_EQ(notes ? notes->GetCount() : 0, c.notes);
  }
}

// Construct only has to write the device and succeeds without a parser; the lack of one shows when
// Create is called on the same storage.
TEST_F(ModelStorageTest, SerialModelsGetTheirLineDefaultsAndFailToConnectWithoutParser) {
  CKeloStorage device = Construct(CDeviceZaredNovotronic05::kModelTypeId, kelo::devices::kClsidSerial);
  CKeloStorage serial = device.GetStorage(kelo::devices::kClassConnection).GetStorage(kClassSerialParameters);
  ASSERT_TRUE(serial.IsValid());
  EXPECT_EQ(Existing(serial, 9).GetValueULong(), 1u);
  // No deliverable provides this model's parser yet.
  EXPECT_EQ(object_->Create(device.GetDispatch()), E_FAIL);
  // E_FAIL says nothing about the cause, so the device itself has to carry a text in its
  // Information section.
  CKeloStorage information = Section(device, Section::Information);
  EXPECT_FALSE(Existing(information, kelo::devices::kInfoMessage).Build().IsEmpty());
}

// The steriliser family's records come from the ByteBus parser, which the
// device creates and which describes itself in the device.
TEST_F(ModelStorageTest, TheSterilizerModelCreatesItsByteBusParser) {
  CKeloStorage device = Construct(CDeviceZaredSterilizer::kModelTypeId, kelo::devices::kClsidSerial);
  EXPECT_EQ(object_->Create(device.GetDispatch()), S_OK);
  // Looked up after Create, since the section is the parser's own description; the class id in it
  // tells which parser was made.
  const CKeloStorage parser = device.GetStorage(kelo::devices::kClassParser);
  ASSERT_TRUE(parser.IsValid());
  EXPECT_EQ(Existing(parser, kelo::devices::kPropParserClsid).Build(), kParserByteBus);
}

// Follows a stored password from property 12 of the socket section to property 9 of the protocol
// section. The defaults are applied first, then UpdateStorage does the move.
TEST_F(ModelStorageTest, NetworkSocketDefaultsAndOlderPasswordsMove) {
  // Declared first and so destroyed last, which keeps the guard in place from the sealing to the
  // reading back.
  kelo::crypto::testing::InstallationKeyGuard key;
  // The TCP transport is outside the system: the section it writes is made here.
  CDeviceZaredXkm01 model;
  CKeloStorage device = Written(model);
  CKeloStorage connection = kelo::devices::CreateSection(device, "0200.Connection", kelo::devices::kClassConnection);
  CKeloStorage socket = kelo::devices::CreateSection(connection, "Connection-Parameter", kClassSocketParameters);
  for (ULONG id : {5u, 6u, 8u}) socket.CreateProperty(id).SetValueString("", false, true);
  socket.CreateProperty(12).SetValueString("secret-pass", false, true);
  ASSERT_EQ(model.ApplyConnectionDefaultsToDevice(device), S_OK);
  EXPECT_EQ(Existing(socket, 5).Build(), "443");
  EXPECT_EQ(Existing(socket, 6).GetValueULong(), 6u);
  EXPECT_EQ(Existing(connection, kPropConnectionProtocol).Build(), kProtocolXkm);
  // The test made just the connection and its socket section, so a protocol section found here
  // comes from the model's own code.
  CKeloStorage protocol = connection.GetStorage(kClassProtocolParameters);
  ASSERT_TRUE(protocol.IsValid());
  ASSERT_TRUE(model.UpdateStorage(device));
  // The old property has to be gone, or the plain text would stay beside the sealed copy.
  EXPECT_FALSE(Existing(socket, 12).IsValid());
  // It moves sealed.
  EXPECT_TRUE(kelo::store::IsSealedSecretText(Existing(protocol, 9).Build()));
  // A sealed text could hold anything, so it is opened again and must give the password unchanged.
  EXPECT_EQ(CKeloStoreDeviceConnectionProtocolParameters(protocol).GetSecret(9), "secret-pass");
  // The password is in no message.
  EXPECT_EQ(Existing(Section(device, Section::Information), kelo::devices::kInfoMessage).Build().Find("secret"), -1);
}

}  // namespace
