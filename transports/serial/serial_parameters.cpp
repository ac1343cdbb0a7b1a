/*
 * Moves the serial connection between the device storage and the port engine. Reading walks from
 * the connection to its protocol and serial children by class and hands the values to the engine's
 * setters, which keep them for the next opening. Writing creates the same sections with default
 * values, and the port choices can be refreshed later without touching the rest. Both directions
 * must agree on property ids and on how a value is typed: a choice property holds a list index,
 * other types hold the number itself.
 */
#include "transports/serial/serial_parameters.h"

#include <cstdint>

#include "platform/com/guid_text.h"
#include "platform/corelib/variants/com_safe_array_ext.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "transports/serial/com_communication_serial.h"
#include "transports/serial/port_list.h"
#include "transports/serial/serial_ext_thread.h"

namespace kelo::serial {

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreDevice;
using kelo::storage::sofNoCreate;
using kelo::transports::CLSID_ComCommunicationSerial;
using kelo::corelib::CComSafeArrayExt;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

using namespace parameters;

namespace {

// The order is the stored format, because choice properties save the position: index 6 is 9600,
// the default that WriteSerialDefaults stores. Inserting or reordering rates would change the
// meaning of saved devices.
constexpr LONG kRateByIndex[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                 19200, 38400, 56000, 57600, 115200, 128000, 256000};

// Carries a resource id inside a string pointer, as MAKEINTRESOURCE does. The result is a number
// and must not be dereferenced as text.
LPCSTR Res(UINT id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }

// Answers false for a missing or empty property and leaves *value as it was, so callers test the
// result before they look at the number.
bool Number(const CKeloProperty& p, ULONG* value) {
  if (!p.IsValid() || !p.HasValue()) return false;
  *value = p.GetValueULong();
  return true;
}

// Looks the child up by class, not by the name it was created under; callers check IsValid on the
// result.
CKeloStorage ChildByClass(const CKeloStorage& parent, LPCSTR class_id) {
  CKeloStore store(parent);
  return store.OpenChildStorage(class_id, nullptr, false, false);
}

void ApplyBaudRate(const CKeloProperty& p, CSerial& engine) {
  ULONG value = 0;
  if (!Number(p, &value)) return;
  if (p.GetType() == kChoiceType) {
    // All bits set means no selection: the engine keeps its present rate.
    if (value == 0xFFFFFFFF) return;
    // An index past the table goes on as -1: 15 is the first such value.
    engine.SetBaudRate(value < std::size(kRateByIndex) ? kRateByIndex[value] : -1);
    return;
  }
  if (value == 0) return;
  // A plain number must match a table rate exactly: 19200 passes, 230400 becomes -1.
  LONG rate = -1;
  for (LONG r : kRateByIndex)
    if (static_cast<ULONG>(r) == value) rate = r;
  engine.SetBaudRate(rate);
}

void ApplyDataBits(const CKeloProperty& p, CSerial& engine) {
  ULONG value = 0;
  if (!Number(p, &value)) return;
  if (p.GetType() == kChoiceType) {
    // The choice index counts from five data bits, so 0 gives 5 and the default 3 gives 8.
    if (value <= 3) engine.SetDataBits(static_cast<LONG>(value + 5));
    else if (value != 0) engine.SetDataBits(-1);
    return;
  }
  if (value == 0) return;
  engine.SetDataBits(value >= 5 && value <= 8 ? static_cast<LONG>(value) : -1);
}

}  // namespace

HRESULT ApplySerialParameters(CKeloStoreDevice* device, CSerialExtThread& engine) {
  // Emptied first, so that a failed read, or a connection without a device name, does not leave
  // the port of an earlier configuration in place.
  engine.SetPortName("");
  CKeloStorage connection = ChildByClass(device->GetStorage(), kConnectionClass);
  if (!connection.IsValid()) return E_FAIL;
  engine.SetProtocolClass(connection.GetProperty(6).GetValue().vt == VT_BSTR
                              ? CString(connection.GetProperty(6).GetValue().bstrVal).GetString()
                              : "");
  CKeloStorage protocol = ChildByClass(connection, kProtocolClass);
  if (protocol.IsValid()) {
    // The protocol gets a temporary copy of its section instead of the stored one. The engine's
    // CComPtr holds its own reference to the dispatch, which therefore outlasts these locals. The
    // section is optional: without it the engine's parameters stay as they are.
    CKeloStorage copy = CKeloStorage::CreateTemporary(1);
    if (copy.IsValid() && copy.AddCopyOf(protocol, true)) engine.SetProtocolParameters(copy.GetDispatch());
  }
  CKeloStorage serial = ChildByClass(connection, kSerialClass);
  if (!serial.IsValid()) return E_FAIL;
  ULONG value = 0;
  CComVariant port = serial.GetProperty(sscpidDevice).GetValue();
  if (port.vt == VT_BSTR && port.bstrVal != nullptr && port.bstrVal[0] != 0) {
    CString name("\\\\.\\");
    name += CString(port.bstrVal);
    engine.SetPortName(name.GetString());
  }
  ApplyBaudRate(serial.GetProperty(sscpidBaudRate), engine);
  if (Number(serial.GetProperty(sscpidParity), &value) && value <= 4) engine.SetParity(static_cast<LONG>(value));
  CComVariant handshake = serial.GetProperty(sscpidHandShaking).GetValue();
  // The handshake has to be stored as VT_UI4; any other type is skipped, which is why
  // WriteSerialDefaults writes this one choice as an unsigned value.
  if (handshake.vt == VT_UI4) engine.SetHandshaking(static_cast<LONG>(handshake.ulVal));
  if (Number(serial.GetProperty(sscpidStopBits), &value) && value <= 2) engine.SetStopBits(static_cast<LONG>(value));
  // Zero is skipped here and leaves the engine's control-line setting alone.
  if (Number(serial.GetProperty(sscpidControlLines), &value) && (value == 1 || value == 2))
    engine.SetControlLines(static_cast<LONG>(value));
  if (Number(serial.GetProperty(sscpidNetworkLayer), &value) && value <= 2)
    engine.SetNetworkLayer(static_cast<LONG>(value));
  ApplyDataBits(serial.GetProperty(sscpidDataBits), engine);
  if (Number(serial.GetProperty(sscpidReconnectDelay), &value)) engine.SetReconnectDelay(value);
  return S_OK;
}

// Can fail halfway: when the serial child cannot be made, the connection properties written before
// it remain. The protocol class (property 6), the network layer and the reconnect delay get no
// default here.
HRESULT WriteSerialDefaults(CKeloStoreDevice* device) {
  CKeloStorage connection = device->GetStorage().GetOrCreateStorage(kConnectionName, kConnectionName);
  if (!connection.IsValid() || !connection.SetClass(kConnectionClass)) return E_FAIL;
  CKeloProperty heading = connection.CreateProperty(3);
  heading.SetName(Res(1107));
  heading.SetDisplay(5);
  CKeloProperty kind = connection.CreateProperty(4);
  kind.SetName(Res(1000));
  kind.SetValueString(Res(2000), false, true);
  kind.SetDisplay(4);
  kind.SetControl(1);
  kind.SetType(0x10000);
  connection.CreateProperty(5).SetValueString(kelo::com::GuidToString(CLSID_ComCommunicationSerial).c_str(), false,
                                              true);

  CKeloStorage serial = connection.GetOrCreateStorage(kSerialName, kSerialName);
  if (!serial.IsValid() || !serial.SetClass(kSerialClass)) return E_FAIL;
  CKeloProperty section = serial.CreateProperty(sscpidFriendlyName);
  section.SetName(Res(1105));
  section.SetDisplay(5);
  CComVariant ports;
  if (CPortList::Enumerate(&ports)) {
    CStringArray names;
    // Without a single port the device property is not created, and RefreshPortChoices will not
    // add it later.
    if (CComSafeArrayExt::VariantToStringArray(ports, names) && names.GetSize() > 0) {
      CKeloProperty p = serial.CreateProperty(sscpidDevice);
      p.SetName(Res(1106));
      p.SetValueString(names[0].GetString(), false, true);
      p.SetChoices(ports);
      p.SetDisplay(4);
      p.SetControl(7);
      p.SetType(0x10000);
    }
  }
  struct Choice {
    ULONG id, name, value, format, display;
  };
  static constexpr Choice kChoices[] = {
      {sscpidBaudRate, 1100, 6, 2107, 4},   {sscpidDataBits, 1101, 3, 2108, 4},
      {sscpidParity, 1102, 0, 2102, 4},     {sscpidStopBits, 1103, 0, 2103, 4},
      {sscpidHandShaking, 1104, 0, 2104, 4}, {sscpidControlLines, 1108, 0, 2106, 6},
  };
  for (const Choice& c : kChoices) {
    CKeloProperty p = serial.CreateProperty(c.id);
    p.SetName(Res(c.name));
    if (c.id == sscpidHandShaking) {
      p.SetValueULong(c.value, false, true);
    } else {
      p.SetValueLong(static_cast<LONG>(c.value), false, true);
    }
    p.SetFormat(Res(c.format));
    p.SetDisplay(c.display);
    p.SetControl(7);
    p.SetType(kChoiceType);
    p.SetFlags(1);
  }
  return S_OK;
}

// Replaces the choices only and leaves the selected port alone. If the property is missing or no
// port can be listed, the old choices stay.
void RefreshPortChoices(const CKeloStorage& device) {
  CKeloStorage serial = device.GetStorage(kConnectionName).GetStorage(kSerialName);
  CKeloProperty port = serial.GetProperty(sscpidDevice, sofNoCreate);
  CComVariant ports;
  CStringArray names;
  if (!port.IsValid() || !CPortList::Enumerate(&ports) || !CComSafeArrayExt::VariantToStringArray(ports, names) ||
      names.GetSize() == 0) {
    return;
  }
  port.SetChoices(ports);
}

}  // namespace kelo::serial
