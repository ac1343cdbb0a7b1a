// The serial connection parameters as the device storage holds them: the
// index-or-plain rules of the rate and the data bits, the handshake that is
// taken only as VT_UI4, and the section a new device gets.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/contracts/transport_interfaces.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/storage_client/kelo_storage.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/com/class_factory.h"
#include "store/kelo_store_device.h"
#include "transports/serial/com_communication_serial.h"
#include "transports/serial/port_list.h"
#include "transports/serial/serial_ext_thread.h"
#include "transports/serial/serial_parameters.h"
#include "transports/serial/tests/fake_line.h"

using kelo::store::CKeloStoreDevice;

namespace kelo::serial {

using kelo::storage::sofNoCreate;
using kelo::transports::CLSID_ComCommunicationSerial;
using kelo::transports::ICommunication;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

using namespace parameters;

// Stop runs in this destructor because the engine calls the virtual OnData and Trace. Once this
// destructor has ended, a virtual call no longer reaches the overrides, so stopping in a later
// destructor would be too late.
class QuietEngine : public CSerialExtThread {
 public:
  using CSerialExtThread::CSerialExtThread;
  ~QuietEngine() override { Stop(); }
  void OnData(const BYTE*, DWORD) override {}
  void Trace(LPCSTR) override {}
};

// A device whose serial section holds only the properties a case gives.
struct Connection {
  // The tree has three levels: device, connection, serial section. Only the port name is preset,
  // since Opened needs a port to open; whatever else a case leaves out has to come from the
  // defaults of ApplySerialParameters.
  CKeloStorage device = CKeloStorage::CreateTemporary(1);
  CKeloStorage serial;
  Connection() {
    device.SetClass(CKeloStoreDevice::GetClassId());
    CKeloStorage connection = device.GetOrCreateStorage(kConnectionName, kConnectionName);
    connection.SetClass(kConnectionClass);
    serial = connection.GetOrCreateStorage(kSerialName, kSerialName);
    serial.SetClass(kSerialClass);
    serial.CreateProperty(sscpidDevice).SetValueString("ttyFAKE", false, true);
  }
  // The type decides how the same number is read. 14 stored with kChoiceType is a list index and
  // gives 256000 bits per second, while a plain 14 is looked up as a rate and falls back to 38400.
  void Set(ULONG id, const CComVariant& value, bool choice) {
    CKeloProperty property = serial.CreateProperty(id);
    property.SetValue(value, false, true);
    if (choice) property.SetType(kChoiceType);
  }
};

// What the line gets once the port opens with the applied parameters.
LineSettings Opened(Connection& c, LONG* handshake = nullptr) {
  // Declared before the engine so that it is destroyed after it: the FakeLine inside the engine
  // records the settings here, and they are read after Open.
  FakeLine::Shared line;
  QuietEngine engine(std::make_unique<FakeLine>(line));
  CKeloStoreDevice store(c.device);
  EXPECT_EQ(ApplySerialParameters(&store, engine), S_OK);
  // The stored name is "ttyFAKE"; applying the parameters puts the Windows device prefix in front
  // of it.
  EXPECT_EQ(engine.GetPortName(), "\\\\.\\ttyFAKE");
  EXPECT_EQ(engine.Open(engine.GetPortName().GetString(), 4096, 4096), 0);
  if (handshake) *handshake = engine.KeptHandshaking();
  return line.settings;
}

// Each row stores one property and checks both settings, so the other one must show its default:
// 9600 for the rate, 8 for the data bits. The list has 15 rates, index 0 to 14, so index 15 is
// just past it and gives 38400. The index 0xFFFFFFFF and a plain 0 give 9600 instead. For the data
// bits, index 2 means 7, while a plain 2 is no valid count and gives 8.
TEST(SerialParameters, RateAndDataBitsAreAnIndexOnlyForAChoiceList) {
  struct Case {
    const char* what;
    ULONG id;
    CComVariant value;
    bool choice;
    DWORD rate;
    BYTE dataBits;
  } cases[] = {
      {"rate index 14", sscpidBaudRate, CComVariant(14u), true, 256000, 8},
      {"rate index 0", sscpidBaudRate, CComVariant(0u), true, 110, 8},
      {"rate index past the list", sscpidBaudRate, CComVariant(15u), true, 38400, 8},
      {"rate index none", sscpidBaudRate, CComVariant(0xFFFFFFFFu), true, 9600, 8},
      {"plain listed rate", sscpidBaudRate, CComVariant(115200u), false, 115200, 8},
      {"plain unlisted rate", sscpidBaudRate, CComVariant(12345u), false, 38400, 8},
      {"plain rate 0", sscpidBaudRate, CComVariant(0u), false, 9600, 8},
      {"plain 14 is no rate", sscpidBaudRate, CComVariant(14u), false, 38400, 8},
      {"data bits index 0", sscpidDataBits, CComVariant(0u), true, 9600, 5},
      {"data bits index 2", sscpidDataBits, CComVariant(2u), true, 9600, 7},
      {"plain 7 data bits", sscpidDataBits, CComVariant(7u), false, 9600, 7},
      {"plain 9 data bits", sscpidDataBits, CComVariant(9u), false, 9600, 8},
      {"plain 2 is no bit count", sscpidDataBits, CComVariant(2u), false, 9600, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new storage for each row, so that no property of the row before is left in the section.
    Connection connection;
    connection.Set(c.id, c.value, c.choice);
    LineSettings settings = Opened(connection);
    EXPECT_EQ(settings.baudRate, c.rate);
    EXPECT_EQ(settings.dataBits, c.dataBits);
  }
}

TEST(SerialParameters, AHandshakeIsTakenOnlyAsAnUnsignedNumber) {
  // Both passes store the value 1 as a choice and differ only in the variant type, so a different
  // result can only come from the type check.
  for (VARTYPE vt : {VT_UI4, VT_I4}) {
    SCOPED_TRACE(vt);
    Connection connection;
    CComVariant hardware(1u);
    hardware.vt = vt;  // the same bits, stored as VT_I4 in the second case
    connection.Set(sscpidHandShaking, hardware, true);
    // Starts at -1, which neither case expects, so a value that was never filled in cannot pass
    // for "no handshake".
    LONG handshake = -1;
    LineSettings settings = Opened(connection, &handshake);
    // As VT_UI4 the index 1 is kept and switches the CTS flow control on. As VT_I4 it is ignored,
    // which leaves 0 and no flow control.
    EXPECT_EQ(handshake, vt == VT_UI4 ? 1 : 0);
    EXPECT_EQ(settings.ctsFlow, vt == VT_UI4);
  }
}

// Lets the transport write its defaults into an empty device, checks the stored names, types and
// choices, and then applies the same section to a fake line, so that writing and reading are
// checked against each other.
TEST(SerialParameters, ANewDeviceGetsTheSerialSectionWithItsChoices) {
  CComPtr<ICommunication> transport;
  ASSERT_EQ(kelo::com::CreateInstance(CLSID_ComCommunicationSerial, transport), S_OK);
  CKeloStorage device = CKeloStorage::CreateTemporary(1);
  device.SetClass(CKeloStoreDevice::GetClassId());
  ASSERT_EQ(transport->WriteParameters(device.GetDispatch()), S_OK);

  CKeloStorage connection = device.GetStorage(kConnectionName);
  EXPECT_EQ(connection.GetClass(), kConnectionClass);
  EXPECT_EQ(connection.GetProperty(3).GetName(), CString(u"Connexion"));
  EXPECT_EQ(connection.GetProperty(4).Build(), CString(u"Série"));
  EXPECT_EQ(connection.GetProperty(4).GetType(), 0x10000u);
  EXPECT_EQ(connection.GetProperty(5).Build(), "{F317311E-CBDC-46D0-A646-18FD81DB509B}");

  CKeloStorage serial = connection.GetStorage(kSerialName);
  EXPECT_EQ(serial.GetClass(), kSerialClass);
  EXPECT_EQ(serial.GetProperty(sscpidFriendlyName).GetName(), CString(u"Paramétres de connexion"));
  // The value is an index into the lines of the format. For the rate, 6 counts from 110 at index 0
  // up to 9600; for the data bits, 3 stands for 8.
  struct Row {
    ULONG id;
    const char16_t* name;  // the texts are the module's, which are not ASCII
    ULONG value;
    const char16_t* format;
    ULONG display;
  } rows[] = {
      {sscpidBaudRate, u"Débit en bauds", 6,
       u"110\n300\n600\n1200\n2400\n4800\n9600\n14400\n19200\n38400\n56000\n57600\n115200\n128000\n256000\nInconnu", 4},
      {sscpidDataBits, u"Bits de données", 3, u"5\n6\n7\n8\nInconnu", 4},
      {sscpidParity, u"Parité", 0, u"Aucune\nImpair\nPair\nMarque\nEspace\nInconnu", 4},
      {sscpidStopBits, u"Bits d'arrêt", 0, u"1\n1.5\n2\nInconnu", 4},
      {sscpidHandShaking, u"Etablissement d'une liaison", 0, u"Inactif\nMatériel\nLogiciel\nInconnu", 4},
      {sscpidControlLines, u"Lignes de commande", 0, u"Pré-réglage\nArrêt\nMarche\nInconnu", 6},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.id);
    // With sofNoCreate a missing property stays missing and IsValid reports it; a lookup that
    // created it would hide that the defaults were never written.
    CKeloProperty property = serial.GetProperty(row.id, sofNoCreate);
    ASSERT_TRUE(property.IsValid());
    EXPECT_EQ(property.GetName(), CString(row.name));
    EXPECT_EQ(property.GetValueULong(), row.value);
    EXPECT_EQ(property.GetFormat(), CString(row.format));
    EXPECT_EQ(property.GetDisplay(), row.display);
    EXPECT_EQ(property.GetControl(), 7u);
    EXPECT_EQ(property.GetType(), kChoiceType);
    EXPECT_EQ(property.GetFlags(), 1u);
  }
  // The type matters as much as the value, since a handshake stored as VT_I4 would be ignored when
  // the section is read back.
  EXPECT_EQ(serial.GetProperty(sscpidHandShaking).GetValue().vt, VT_UI4);
  EXPECT_FALSE(serial.GetProperty(sscpidNetworkLayer, sofNoCreate).IsValid());
  EXPECT_FALSE(serial.GetProperty(sscpidReconnectDelay, sofNoCreate).IsValid());

  // The port: the first of the computer's ports, all of them as its choices; none without ports.
  CComVariant ports;
  CStringArray names;
  // The ports are listed again here because they depend on the computer the test runs on; the
  // stored port is compared with this list, not with a fixed name.
  ASSERT_TRUE(CPortList::Enumerate(&ports));
  ASSERT_TRUE(CComSafeArrayExt::VariantToStringArray(ports, names));
  CKeloProperty port = serial.GetProperty(sscpidDevice, sofNoCreate);
  EXPECT_EQ(port.IsValid(), names.GetSize() > 0);
  if (names.GetSize() > 0) {
    EXPECT_EQ(port.Build(), names[0]);
    EXPECT_EQ(port.GetName(), "Port");
    EXPECT_EQ(port.GetControl(), 7u);
  }

  // The defaults read back as 9600 bits per second, 8 data bits, no handshake.
  serial.CreateProperty(sscpidDevice).SetValueString("ttyFAKE", false, true);
  // Opened reads only the device member, so replacing that one is enough. The serial member still
  // belongs to the section that the constructor made and must not be used for the written device.
  Connection written;
  written.device = device;
  LONG handshake = -1;
  LineSettings settings = Opened(written, &handshake);
  // The stored indexes 6 and 3 must come back as 9600 and 8. Were they taken for plain numbers,
  // they would give 38400 and, for the 3, no valid count.
  EXPECT_EQ(settings.baudRate, 9600u);
  EXPECT_EQ(settings.dataBits, 8);
  EXPECT_EQ(handshake, 0);
}

}  // namespace
}  // namespace kelo::serial
