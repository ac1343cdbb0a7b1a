/*
 * Applies a family's shell row on top of what the kit's model does. The overrides read the
 * constant row in shell_, where kUnsetValue, zero or a null pointer means that a setting is left
 * alone. One group of them fills in the connection, its protocol and the serial, socket or file
 * parameters; the other writes the information, the lines and the sealers' sections. UpdateStorage
 * runs the kit's update first and then repeats only the parts a family asks for.
 */
#include "devices/module_shell/shell_device.h"

#include <string>

#include "platform/contracts/device_ids.h"
#include "devices/framework/connection_parameters.h"
#include "devices/framework/describe.h"
#include "devices/framework/sealing_sections.h"
#include "devices/module_kit/connection_steps.h"
#include "devices/module_kit/kit_strings.h"
#include "devices/module_shell/line_rows.h"
#include "devices/module_shell/maker_settings.h"
#include "devices/module_shell/sealer_recording.h"
#include "devices/module_shell/shell_strings.h"
#include "store/kelo_store_device_connection.h"
#include "platform/com/same_guid.h"

namespace kelo::devices::shell {

using kelo::store::CKeloStoreDeviceConnection;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreDeviceConnectionProtocolParameters;

namespace {

constexpr ULONG kSocketFlags = 8;
constexpr ULONG kSocketQuitTelegram = 10;
constexpr ULONG kSocketTrust = 11;
constexpr ULONG kSocketHost = 14;
constexpr ULONG kProtocolLanguage = 4;
constexpr ULONG kFileType = 4;
constexpr ULONG kFileMainPath = 6;

// Changes the display of a property only where it already exists; one the transport left out is
// not created for it.
void SetDisplay(const CKeloStorage& storage, ULONG id, ULONG display) {
  CKeloProperty property = storage.GetProperty(id, sofNoCreate);
  if (property.IsValid()) Describe(property, {.display = display});
}

// The caller skips this when the flags are 0, since they also decide whether the section is
// written at all.
void WriteProtocolParameters(CKeloStoreDeviceConnection& connection, const SocketDefaults& socket) {
  CManagedObjectPtr<CKeloStoreDeviceConnectionProtocolParameters> section =
      connection.GetProtocolParameters(socket.protocol_parameters, true, socket.force_protocol_parameters);
  if (!section) return;
  if (socket.protocol_value60 != kUnsetValue) section->SetValue60(socket.protocol_value60, false, false);
  if (socket.protocol_language) {
    // The language is filled in only where the section already has the property.
    CKeloProperty language = section->GetStorage().GetProperty(kProtocolLanguage, sofNoCreate);
    if (language.IsValid()) language.SetValueString(LoadText(IDS_LANGUAGE_CODE), false, true);
  }
}

// The class id is compared as a GUID: a text in small letters or without
// braces still names the trace transport.
bool IsTraceTransport(const CString& text) { return kelo::com::IsSameGuid(text.GetString(), kClsidTrace); }

}  // namespace

CShellDevice::CShellDevice(const kit::ModelSpec& model, const ShellFamily& shell) : CKitDevice(model), shell_(shell) {
  // The flag is added to the features the kit has set, so those stay.
  if (shell.alarm) n_features_ |= kFeatureMessage;
}

void CShellDevice::DescribeInformation(InfoDescription& description) {
  // The kit fills the description first, so that the variant set below is the one that remains.
  CKitDevice::DescribeInformation(description);
  // Read by the parsers; it has no label.
  description[Info::kVariant].value = InfoValue::Unsigned(static_cast<ULONG>(Model().variant), true);
  if (shell_.alarm) description.Show(Info::kAlarm, IDS_INFO_ALARM);
}

bool CShellDevice::GetSocketClsid(GUID& clsid) {
  if (shell_.network.socket_class == nullptr) return CKitDevice::GetSocketClsid(clsid);
  // A socket class of the family's own counts only when the family offers the socket transport and
  // the text parses as a GUID; otherwise the answer is false, without falling back to the kit's
  // class.
  return (Family().transports & kit::kSocket) != 0 && ParseGuidText(shell_.network.socket_class, clsid);
}

HRESULT CShellDevice::SetSerialDefaults(CKeloStoreDeviceConnectionParametersSerial& parameters) {
  const CKeloStorage& serial = parameters.GetStorage();
  // The two settings are independent: a family may open the rate for editing without choosing one,
  // or choose one and leave the access as it is.
  if (shell_.serial.baud_editable) kit::ClearReadOnly(serial, kit::kSerialBaudRate);
  if (shell_.serial.baud != kUnsetValue) kit::SetNumber(serial, kit::kSerialBaudRate, shell_.serial.baud);
  return S_OK;
}

HRESULT CShellDevice::SetSocketDefaults(CKeloStoreDeviceConnectionParametersSocket& parameters) {
  const CKeloStorage& socket = parameters.GetStorage();
  if (!socket.IsValid()) return S_OK;
  const SocketDefaults& defaults = shell_.network.socket;
  // Caption, protocol and protocol parameters belong to the connection, so they need it; the
  // socket's own properties below are written without it too.
  if (CManagedObjectPtr<CKeloStoreDeviceConnection> connection = parameters.GetConnection()) {
    const CKeloStorage& link = connection->GetStorage();
    if (defaults.link_caption) kit::SetLinkCaption(link, kit::IDS_CONNECTION_TCP, true);
    kit::SetProtocol(link, defaults.protocol, true);
    if (defaults.protocol_parameters != 0) WriteProtocolParameters(*connection, defaults);
  }
  if (defaults.port != nullptr) kit::ForceText(socket, kit::kSocketPort, defaults.port);
  if (defaults.mode != kUnsetValue) kit::ForceNumber(socket, kit::kSocketMode, defaults.mode);
  if (defaults.flags != 0) kit::ForceBits(socket, kSocketFlags, defaults.flags);
  if (defaults.quit_telegram != nullptr) kit::ForceText(socket, kSocketQuitTelegram, defaults.quit_telegram);
  if (defaults.trust != nullptr) kit::ForceText(socket, kSocketTrust, defaults.trust);
  if (defaults.display_attributes) {
    SetDisplay(socket, 4, 6);
    SetDisplay(socket, kit::kSocketPort, 6);
    SetDisplay(socket, kSocketHost, 4);
  }
  if (defaults.cloud_host_of != nullptr) {
    // The host is the administrator's to name; none is built in.
    std::string host = CloudHostSetting(defaults.cloud_host_of);
    // An empty setting leaves the host as it is instead of clearing it.
    if (!host.empty()) kit::ForceText(socket, kSocketHost, host.c_str());
  }
  return S_OK;
}

HRESULT CShellDevice::SetFileDefaults(CKeloStoreDeviceConnectionParametersFile& parameters) {
  const CKeloStorage& file = parameters.GetStorage();
  if (!file.IsValid()) return S_OK;
  const FileDefaults& defaults = shell_.file;
  if (defaults.not_on_trace) {
    CManagedObjectPtr<CKeloStoreDeviceConnection> connection = parameters.GetConnection();
    // Without the connection the transport cannot be told, so the parameters are left alone, as on
    // a trace connection.
    if (!connection || IsTraceTransport(connection->GetTransportClassId())) return S_OK;
  }
  if (defaults.type != kUnsetValue) kit::ForceNumber(file, kFileType, defaults.type);
  // The replacing value goes before the added bits: a strategy of 2 with strategy_bits of 4 ends
  // as 6, while the other order would lose the 4. The same holds for the properties below.
  if (defaults.strategy != kUnsetValue) kit::ForceNumber(file, kit::kFileStrategy, defaults.strategy);
  if (defaults.strategy_bits != 0) kit::ForceBits(file, kit::kFileStrategy, defaults.strategy_bits);
  if (defaults.main_path != nullptr) kit::ForceText(file, kFileMainPath, defaults.main_path);
  if (defaults.properties != kUnsetValue) kit::ForceNumber(file, kit::kFileProperties, defaults.properties);
  if (defaults.properties_bits != 0) kit::ForceBits(file, kit::kFileProperties, defaults.properties_bits);
  if (defaults.mask != nullptr) kit::ForceText(file, kit::kFileMask, defaults.mask);
  return S_OK;
}

HRESULT CShellDevice::ApplyConnectionDefaults(CKeloStoreDeviceConnection* connection) {
  // The kit's result is returned at the end, but a failure in it does not keep the family's
  // caption and protocol from being written.
  HRESULT hr = CKitDevice::ApplyConnectionDefaults(connection);
  if (connection == nullptr) return hr;
  const NetworkSpec& network = shell_.network;
  if (network.caption_on_socket && kelo::com::IsSameGuid(connection->GetTransportClassId().GetString(), kClsidSocket))
    kit::SetLinkCaption(connection->GetStorage(), kit::IDS_CONNECTION_TCP, true);
  // This applies to connections of every transport, whereas the protocol in SocketDefaults is
  // written for socket connections alone.
  kit::SetProtocol(connection->GetStorage(), network.every_protocol, true);
  return hr;
}

HRESULT CShellDevice::UpdateSocketParameters(CKeloStoreDeviceConnectionParametersSocket& parameters) {
  // Only bits are added here; port, mode and host are not written again, so values changed since
  // the connection was made stay.
  if (shell_.network.update_flags != 0 && parameters.GetStorage().IsValid())
    kit::ForceBits(parameters.GetStorage(), kSocketFlags, shell_.network.update_flags);
  return S_OK;
}

HRESULT CShellDevice::WriteLines(const CKeloStorage& storage) {
  // A null style means the family has no lines; the test must come before the pointer is
  // dereferenced below.
  if (shell_.line_style == nullptr) return S_OK;
  return WriteLineRows(storage, shell_.lines, *shell_.line_style);
}

HRESULT CShellDevice::WriteSettingSections(const CKeloStorage& storage) {
  bool ok = true;
  if (shell_.sealing_section) ok = CKeloStoreSealingMiscellaneous::WriteSection(storage);
  if (shell_.sealing_limits) {
    bool limits = CKeloStoreSealingLimits::WriteSection(storage, CKeloStoreSealingLimits::kTemperatureDifference);
    // One written section is enough: if limits fails and the first section succeeded, ok stays
    // true. The test of sealing_section matters when limits is the only one, because ok still
    // holds its initial true and would hide the failure.
    ok = limits || (shell_.sealing_section && ok);
  }
  // The recording settings have no such allowance: their failure gives E_FAIL whatever the sealing
  // sections did.
  if (shell_.miscellaneous_class != nullptr) ok = WriteSealerRecording(storage, shell_.miscellaneous_class) && ok;
  return ok ? S_OK : E_FAIL;
}

bool CShellDevice::UpdateStorage(const CKeloStorage& storage) {
  if (!CKitDevice::UpdateStorage(storage)) return false;
  // Lines already in the storage are kept by WriteLineRows, and a failure to add them does not
  // fail the update.
  if (shell_.lines_on_update) WriteLines(storage);
  if (shell_.network.update_flags != 0) UpdateConnectionParametersOfDevice(storage);
  return true;
}

}  // namespace kelo::devices::shell
