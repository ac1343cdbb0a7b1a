// The Sterrad models: golden dumps, the Nx's sensors in the units their
// names say, the 100 Nx's pressure units, the read-only maker's number, and
// the links: the 100S's parity, the 100 Nx's files, and the Nx's server,
// whose address and peer come only from the settings that name them.
#include <gtest/gtest.h>

#include <cstring>

#include "devices/johnson_n_johnson/johnson_n_johnson_models.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_shell/maker_settings.h"
#include "devices/module_shell/testing/connection_expectations.h"
#include "devices/module_shell/testing/shell_module_fixture.h"
#include "platform/registry/registry.h"
#include "platform/text/code_page.h"

using kelo::devices::jnj::CComDeviceJnJGeneric;

namespace {

using kelo::devices::kClassConnection;
using kelo::devices::kClassFileParameters;
using kelo::devices::kClassSerialParameters;
using kelo::devices::kClassSocketParameters;
using kelo::devices::kClsidFile;
using kelo::devices::kClsidSerial;
using kelo::devices::kClsidSocket;
using kelo::devices::kClsidTrace;
using kelo::record_format::Section;
using namespace kelo::devices::shell::testing;  // NOLINT
using kelo::storage::sofNoCreate;
using kelo::storage::spdInvisible;
using kelo::storage::spfReadOnly;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

// The path is joined from adjacent literals, so KELO_SOURCE_DIR must expand to a string literal.
const std::string kGolden = KELO_SOURCE_DIR "/devices/johnson_n_johnson/tests/golden/";
constexpr const char* k100S = "{ACB7C167-8817-11DA-AFFA-00E07D7266A6}";
constexpr const char* kNx = "{C9867518-E71F-4931-88F8-B460ED1B495F}";
constexpr const char* kNx100Pascal = "{2736E5DD-E0EC-4EC4-8776-91C78AA9FC0C}";
constexpr const char* kNx100Torr = "{92752117-002D-4A54-A54E-A7C0AA4F0BE6}";

using JnJModels = ShellModuleFixture<CComDeviceJnJGeneric>;

// Steps from the device to its connection and on to one link's parameters; store_class has to suit
// the transport the device was constructed with.
CKeloStorage ParametersOf(const CKeloStorage& device, const char* store_class) {
  return device.GetStorage(kClassConnection).GetStorage(store_class);
}

TEST_F(JnJModels, CatalogueAndNewDevicesAreTheGoldenOnes) {
  // ASSERT ends the test here if a model was added or dropped, before any golden file is compared.
  ASSERT_EQ(kelo::devices::jnj::Models().size(), 4u);
  ExpectGoldenModule(kelo::devices::jnj::Models(), kGolden);
}

// Type text, unit list and range kind of each sensor follow its name.
TEST_F(JnJModels, TheNxEvaporatorPowerIsInWattsAndItsConcentrationsInMgPerLitre) {
  struct Row {
    const char* key;
    const char* type;
    const char* units;
    ULONG kind;
  } rows[] = {{"Sensor05", "Capteur de pression", "hPa\nkPa\nbar\nmbar\nmtorr\n-", 1},
              {"Sensor07", "Performance", "W\n-", 7},
              {"Sensor08", "Concentration de substance", "mg/l\n-", 8},
              {"Sensor09", "Concentration de substance", "mg/l\n-", 8}};
  CKeloStorage sensors = Section(Construct(kNx), Section::Sensors);
  for (const Row& row : rows) {
    CKeloStorage sensor = sensors.GetStorage(row.key);
    EXPECT_EQ(TextOf(sensor, 9), row.type) << row.key;
    // The unit choices are the property's format, one per line in a fixed order, so a reordered
    // list fails as well as a missing unit.
    EXPECT_EQ(sensor.GetProperty(11, sofNoCreate).GetFormat(), row.units) << row.key;
    EXPECT_EQ(sensor.GetProperty(18, sofNoCreate).GetValueULong(), row.kind) << row.key;
  }
}

// The unit is checked as a number. Counted from 0 in the pressure list of the test above, 1 is kPa
// and 4 is mtorr; the range's upper end changes with it, 30 against 210.
TEST_F(JnJModels, The100NxPressuresAreInTheirModelsUnitAndStartBelowZero) {
  struct Row {
    const char* model;
    ULONG unit;
    double maximum;
  } rows[] = {{kNx100Pascal, 1, 30}, {kNx100Torr, 4, 210}};
  for (const Row& row : rows) {
    CKeloStorage sensors = Section(Construct(row.model), Section::Sensors);
    // Compares the name of property 3, where the checks below compare values.
    EXPECT_EQ(sensors.GetStorage("Sensor11").GetProperty(3, sofNoCreate).GetName(), "Capteur 11");
    for (const char* key : {"Sensor08", "Sensor09", "Sensor10"}) {
      SCOPED_TRACE(std::string(row.model) + " " + key);
      CKeloStorage sensor = sensors.GetStorage(key);
      EXPECT_EQ(sensor.GetProperty(11, sofNoCreate).GetValueULong(), row.unit);
      // Both ends start at 0, which neither row expects, so a range that is never written cannot
      // pass.
      double from = 0, to = 0;
      EXPECT_TRUE(sensor.GetProperty(18, sofNoCreate).GetRangeDouble(from, to));
      EXPECT_DOUBLE_EQ(from, -1);
      EXPECT_DOUBLE_EQ(to, row.maximum);
      // The value in property 14 sits exactly on the lower end of the range, so the two have to
      // move together.
      EXPECT_DOUBLE_EQ(sensor.GetProperty(14, sofNoCreate).GetValueDouble(), -1);
    }
  }
}

TEST_F(JnJModels, EveryModelsMakersNumberIsReadOnlyFromTheStart) {
  for (const char* model : {k100S, kNx, kNx100Pascal, kNx100Torr}) {
    CKeloProperty number = Section(Construct(model), Section::Information).GetProperty(10, sofNoCreate);
    // Masks the one flag, so other flags on the property do not matter.
    EXPECT_NE(number.GetFlags() & spfReadOnly, 0u) << model;
  }
}

TEST_F(JnJModels, The100SSendsWithEvenParityAndThe100NxReadsItsCsvFiles) {
  // The value 2 is EVENPARITY in the Win32 serial settings. The clear read-only flag shows that
  // parity is a default the user may change, unlike the maker's number.
  CKeloProperty parity = ParametersOf(Construct(k100S, kClsidSerial), kClassSerialParameters).GetProperty(7, sofNoCreate);
  EXPECT_EQ(parity.GetValueULong(), 2u);
  EXPECT_EQ(parity.GetFlags() & spfReadOnly, 0u);
  CKeloStorage file = ParametersOf(Construct(kNx100Torr, kClsidFile), kClassFileParameters);
  // In file wildcards each question mark stands for one character, so a name such as 00123ims.csv
  // fits the mask.
  EXPECT_EQ(TextOf(file, kelo::devices::kit::kFileMask), "?????ims.csv");
  // Both low bits must be set and higher ones are ignored: 3 and 7 pass, 2 does not.
  EXPECT_EQ(file.GetProperty(kelo::devices::kit::kFileStrategy, sofNoCreate).GetValueULong() & 3, 3u);
  GUID clsid{};
  // A false result means the model offers no socket link; clsid is only there to receive an
  // answer.
  EXPECT_FALSE(object_->CreateModel(kNx100Torr)->GetSocketClsid(clsid));
}

// The Nx's settings, set by the administrator; removed again at the end.
class ServerSettingsGuard {
 public:
  // Writes both values under HKEY_LOCAL_MACHINE, which takes administrator rights. Where the key
  // cannot be opened nothing is written, and the address and peer checks in the test then fail.
  ServerSettingsGuard(const char* address, const char* peer) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, Path().c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
      return;
    Set(key, kelo::devices::shell::kListenAddressValue, address);
    Set(key, kelo::devices::shell::kPeerValue, peer);
    RegCloseKey(key);
  }
  // Deleting the key takes its values with it, so neither has to be removed by name.
  ~ServerSettingsGuard() { RegDeleteKeyW(HKEY_LOCAL_MACHINE, kelo::text::ToUtf16(Path()).c_str()); }

 private:
  static void Set(HKEY key, const char* name, const char* text) {
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text), static_cast<DWORD>(std::strlen(text) + 1));
  }
  static std::string Path() { return "Software\\Quorvane\\Kelo\\Devices\\JnJ"; }
};

// Runs through three states: no settings, both settings present, and settings removed again. A new
// device is constructed for each, so each sees the registry as it is at that moment.
TEST_F(JnJModels, TheNxServerListensOn6000OnlyWhereTheSettingsSayAndForThePeerTheyName) {
  ExpectConnection(Construct(kNx, kClsidSocket),
                   {.model = kNx, .transport = kClsidSocket, .caption = "TCP/IP (serveur)", .port = "6000", .mode = 1});
  CKeloStorage unset = ParametersOf(Construct(kNx, kClsidSocket), kClassSocketParameters);
  CKeloProperty address = unset.GetProperty(4, sofNoCreate);
  // Without settings the address property may be missing; if it exists, it has to be hidden from
  // the user.
  if (address.IsValid()) {
    EXPECT_EQ(address.GetDisplay() & spdInvisible, static_cast<ULONG>(spdInvisible));
  }
  auto names_no_peer = [](const CKeloStorage& socket) {
    std::string peer = TextOf(socket, 4);
    return peer.empty() || peer == "<none>";
  };
  EXPECT_TRUE(names_no_peer(unset));
  {
    // The inner block ends the guard's life before the last peer check, which relies on the key
    // being gone. The guard must also come before Construct, or the new device would not show the
    // two addresses.
    ServerSettingsGuard settings("192.0.2.10", "192.0.2.77");
    CKeloStorage socket = ParametersOf(Construct(kNx, kClsidSocket), kClassSocketParameters);
    EXPECT_EQ(TextOf(socket, 14), "192.0.2.10");  // bound to
    EXPECT_EQ(TextOf(socket, 4), "192.0.2.77");   // let in
  }
  EXPECT_TRUE(names_no_peer(ParametersOf(Construct(kNx, kClsidSocket), kClassSocketParameters)));
  // The server caption belongs to the socket link alone; the same model on the trace link must not
  // carry it.
  EXPECT_NE(TextOf(Construct(kNx, kClsidTrace).GetStorage(kClassConnection), 4), "TCP/IP (serveur)");
}

}  // namespace
