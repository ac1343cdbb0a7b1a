/*
 * Translates between the sections stored for a device and the values the socket transport works
 * with. ReadSocketParameters finds the connection section and its parameter section by class,
 * checks each value the connection depends on and reports the first problem as text. Link then
 * turns the result into the options that CSocketLink::Connect takes. WriteSocketDefaults creates
 * the same two sections with the starting values of a transport class, so the property types it
 * writes must match what the reader accepts.
 */
#include "transports/socket/socket_parameters.h"

#include <cstdint>

#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "platform/com/guid_text.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/contracts/transport_ids.h"
#include "store/kelo_store.h"
#include "transports/socket/socket_strings.h"

namespace kelo::socket_transport {

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreDevice;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

constexpr const char* kConnectionName = kelo::devices::kNameConnection;
constexpr const char* kConnectionClass = kelo::devices::kClassConnection;
constexpr const char* kParameterName = kelo::devices::kNameConnectionParameter;
constexpr const char* kParameterClass = kelo::devices::kClassSocketParameters;
constexpr const char* kProtocolClass = kelo::devices::kClassProtocolParameters;
constexpr uint16_t kDefaultPort = 80;

// The number travels in the pointer itself, as with MAKEINTRESOURCE on Windows. The result points
// at no text and may only go to calls that accept a resource id in that form.
LPCSTR Res(UINT id) { return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id)); }

CKeloStorage ChildByClass(const CKeloStorage& parent, LPCSTR class_id) {
  CKeloStore store(parent);
  return store.OpenChildStorage(class_id, nullptr, false, false);
}

// A missing property or one that is no string gives an empty text, which callers treat as "not
// set". Blanks and tabs at both ends are dropped, so " 8080 " is read as "8080".
std::string Text(const CKeloStorage& section, ULONG id) {
  CComVariant value = section.GetProperty(id, sofNoCreate).GetValue();
  if (value.vt != VT_BSTR || value.bstrVal == nullptr) return {};
  CString text(value.bstrVal);
  std::string out(text.GetString(), static_cast<size_t>(text.GetLength()));
  while (!out.empty() && (out.back() == ' ' || out.back() == '\t')) out.pop_back();
  while (!out.empty() && (out.front() == ' ' || out.front() == '\t')) out.erase(out.begin());
  return out;
}

// Leaves *value alone when it returns false, so the caller must test the result before using it.
// Signed types are taken bit for bit: -1 arrives as 4294967295.
bool Number(const CKeloStorage& section, ULONG id, ULONG* value) {
  CComVariant v = section.GetProperty(id, sofNoCreate).GetValue();
  switch (v.vt) {
    case VT_UI4: case VT_I4: case VT_UINT: case VT_INT: *value = v.ulVal; return true;
    default: return false;
  }
}

// "1B0d" gives the two bytes 0x1B and 0x0D. An empty text succeeds with no bytes; after a failure
// *bytes may hold the part decoded so far.
bool DecodeHex(const std::string& text, std::string* bytes) {
  bytes->clear();
  // The even length also keeps text[i + 1] inside the text in the loop below.
  if (text.size() % 2 != 0) return false;
  auto digit = [](char c) {
    return (c >= '0' && c <= '9') ? c - '0' : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
  };
  for (size_t i = 0; i < text.size(); i += 2) {
    int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return false;
    *bytes += static_cast<char>(high * 16 + low);
  }
  return true;
}

// A host name or address literal: letters, digits, '.', '-', '_' and ':'
// (IPv6) only, so that no configured text can reach a request or a log
// line as anything but a host.
bool IsHostText(const std::string& host) {
  // 253 characters is the longest a DNS name can be in text form.
  if (host.empty() || host.size() > 253) return false;
  for (char c : host) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                 c == '-' || c == '_' || c == ':';
    if (!plain) return false;
  }
  return true;
}

}  // namespace

LinkOptions SocketParameters::Link() const {
  LinkOptions options;
  options.host = host;
  options.port = port;
  options.tls = mode == kModeTlsClient;
  options.udp = mode == kModeUdp;
  // One setting serves two purposes: a text that normalises to 64 hexadecimal digits is a
  // fingerprint, anything else is passed on as the path of a CA file. The two are therefore never
  // both set.
  std::string fingerprint = NormaliseFingerprint(trust);
  if (!fingerprint.empty()) {
    options.fingerprint = fingerprint;
  } else {
    options.ca_file = trust;
  }
  options.system_trust = (flags & kSocketFlagSystemTrust) != 0;
  options.keepalive_probes = (flags & kSocketFlagKeepAliveProbes) != 0;
  return options;
}

HRESULT ReadSocketParameters(CKeloStoreDevice* device, SocketParameters* parameters, std::string* problem) {
  *parameters = SocketParameters();
  // A null device or a missing connection leaves an invalid storage, so both end in the same error
  // below.
  CKeloStorage connection = device != nullptr ? ChildByClass(device->GetStorage(), kConnectionClass) : CKeloStorage();
  CKeloStorage section = connection.IsValid() ? ChildByClass(connection, kParameterClass) : CKeloStorage();
  if (!section.IsValid()) {
    *problem = "the device has no socket connection";
    return E_FAIL;
  }
  parameters->protocol_class = Text(connection, 6);
  CKeloStorage protocol = ChildByClass(connection, kProtocolClass);
  if (protocol.IsValid()) {
    CKeloStorage copy = CKeloStorage::CreateTemporary(1);
    // The parameters keep a temporary copy, not the device's own section. If copying fails,
    // protocol_parameters stays unset and reading goes on.
    if (copy.IsValid() && copy.AddCopyOf(protocol, true)) parameters->protocol_parameters = copy;
  }
  ULONG value = 0;
  // A missing or non-numeric mode or flags property keeps the default that SocketParameters starts
  // with.
  if (Number(section, kSocketMode, &value)) parameters->mode = value;
  if (Number(section, kSocketFlags, &value)) parameters->flags = value;
  // The mode must be settled before the addresses are read, because IsServer decides what the
  // second address means.
  if (parameters->mode != kModeServer && parameters->mode != kModeClientHeld &&
      parameters->mode != kModeClientPerRequest && parameters->mode != kModeUdp && parameters->mode != kModeTlsClient) {
    *problem = "socket mode " + std::to_string(parameters->mode) + " is not supported";
    return E_FAIL;
  }
  if (Number(section, kSocketHost, &value)) {
    parameters->host = std::to_string(value >> 24) + "." + std::to_string((value >> 16) & 0xFF) + "." +
                       std::to_string((value >> 8) & 0xFF) + "." + std::to_string(value & 0xFF);
  } else {
    parameters->host = Text(section, kSocketHost);
  }
  std::string second = Text(section, kSocketSecondAddress);
  if (parameters->IsServer()) {
    // For a server the second address is its own, and without one it listens on the loopback
    // address only. For a client it replaces the host, but only when the service flag is set and
    // the address is present.
    parameters->bind_address = second.empty() ? "127.0.0.1" : second;
  } else if ((parameters->flags & kSocketFlagServiceHost) != 0 && !second.empty()) {
    parameters->host = second;
  }
  std::string port = Text(section, kSocketPort);
  // No text means port 80. Otherwise the number is built from zero, so a port of "0" is refused by
  // the range check below.
  unsigned long number = port.empty() ? kDefaultPort : 0;
  for (char c : port) {
    // 70000 marks a bad port and sticks, as it is above 65535 itself: "80a" runs 8, 80, 70000. The
    // bound also keeps the product small, at most 655359, however long the text is.
    number = (c >= '0' && c <= '9' && number <= 65535) ? number * 10 + static_cast<unsigned long>(c - '0') : 70000;
  }
  if (number == 0 || number > 65535) {
    *problem = "the port \"" + port + "\" is no port number";
    return E_FAIL;
  }
  parameters->port = static_cast<uint16_t>(number);
  // In server mode the host is the address of the expected peer, so it has to be valid as well as
  // the address to listen on.
  if (!IsHostText(parameters->host) || (parameters->IsServer() && !IsHostText(parameters->bind_address))) {
    *problem = parameters->IsServer() ? "a server needs the address of its peer and of its own"
                                      : "the device's host is missing or no host name";
    return E_FAIL;
  }
  // Taken over unchecked; a CA file that cannot be read shows up only when a TLS connection is
  // made.
  parameters->trust = Text(section, kSocketTrust);
  if (!DecodeHex(Text(section, kSocketQuitTelegram), &parameters->quit_telegram)) {
    *problem = "the closing telegram is no hexadecimal text";
    return E_FAIL;
  }
  return S_OK;
}

// The device must not be null. If the second section cannot be made, the first one stays in the
// store although the call fails.
HRESULT WriteSocketDefaults(CKeloStoreDevice* device, const SocketClassDefaults& defaults) {
  CKeloStorage connection = device->GetStorage().GetOrCreateStorage(kConnectionName, kConnectionName);
  // The class is what makes the section findable later: it is created under a name, but
  // ReadSocketParameters looks for it by class.
  if (!connection.IsValid() || !connection.SetClass(kConnectionClass)) return E_FAIL;
  CKeloProperty heading = connection.CreateProperty(3);
  heading.SetName(Res(kStringConnection));
  heading.SetDisplay(5);
  CKeloProperty kind = connection.CreateProperty(4);
  kind.SetName(Res(kStringConnectionType));
  kind.SetValueString(Res(kStringTcpIp), false, true);
  kind.SetDisplay(4);
  kind.SetControl(1);
  kind.SetType(0x10000);
  // Property 5 names the transport class as text. Property 6, from which the reader takes the
  // protocol class, is not written here.
  connection.CreateProperty(5).SetValueString(kelo::com::GuidToString(*defaults.clsid).c_str(), false, true);

  CKeloStorage section = connection.GetOrCreateStorage(kParameterName, kParameterName);
  if (!section.IsValid() || !section.SetClass(kParameterClass)) return E_FAIL;
  CKeloProperty title = section.CreateProperty(kSocketFriendlyName);
  title.SetName(Res(kStringConnectionParameters));
  title.SetDisplay(5);
  struct Text {
    ULONG id;
    UINT name;
    const char* value;
  };
  // The port belongs among the texts: the reader takes it through Text, which would treat a
  // numeric property as not set and fall back to port 80.
  const Text texts[] = {
      {kSocketHost, kStringHost, ""},           {kSocketPort, kStringPort, defaults.port},
      {kSocketQuitTelegram, kStringQuit, ""},   {kSocketTrust, kStringTrust, ""},
      {kSocketSecondAddress, kStringSecondAddress, ""},
  };
  for (const Text& t : texts) {
    CKeloProperty p = section.CreateProperty(t.id);
    p.SetName(Res(t.name));
    p.SetValueString(t.value, false, false);
    p.SetDisplay(t.id == kSocketHost || t.id == kSocketPort ? 4 : 6);
    p.SetControl(1);
  }
  CKeloProperty mode = section.CreateProperty(kSocketMode);
  mode.SetName(Res(kStringMode));
  // Mode and flags are written as numbers because the reader's Number ignores text and would keep
  // its own defaults.
  mode.SetValueULong(defaults.mode, false, false);
  mode.SetDisplay(6);
  CKeloProperty flags = section.CreateProperty(kSocketFlags);
  flags.SetName(Res(kStringFlags));
  flags.SetValueULong(0, false, false);
  flags.SetDisplay(6);
  return S_OK;
}

}  // namespace kelo::socket_transport
