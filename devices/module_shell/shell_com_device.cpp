/*
 * Tests, before a device connects, whether the protocol class named in its connection can be
 * created. The check goes from the device to its connection section and passes with S_OK wherever
 * there is nothing to test, such as a missing section or an empty class id. A class id that cannot
 * be parsed or created leaves a message in the information section and fails.
 */
#include "devices/module_shell/shell_com_device.h"

#include "platform/contracts/device_ids.h"
#include "platform/contracts/protocol_interfaces.h"
#include "devices/framework/describe.h"
#include "devices/module_shell/shell_strings.h"
#include "platform/com/class_factory.h"
#include "record_format/section_table.h"
#include "platform/com/same_guid.h"

namespace kelo::devices::shell {

using kelo::protocols::IProtocol;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloProperty;
using kelo::corelib::CKeloStorage;

namespace {

constexpr ULONG kPropProtocolClass = 6;
constexpr DWORD kContexts = CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER;

// Only these transports create the protocol their connection names.
bool RunsProtocol(const CString& transport) {
  return kelo::com::IsSameGuid(transport.GetString(), kClsidSerial) ||
         kelo::com::IsSameGuid(transport.GetString(), kClsidSocket);
}

}  // namespace

HRESULT CheckProtocolInstalled(const CKeloStorage& device) {
  if (!device.IsValid()) return S_OK;
  CKeloStorage connection = device.GetStorage(kClassConnection);
  if (!connection.IsValid()) return S_OK;
  CKeloProperty transport = connection.GetProperty(kPropConnectionTransport, sofNoCreate);
  CKeloProperty protocol = connection.GetProperty(kPropProtocolClass, sofNoCreate);
  // A connection on another transport passes here even when it names a class that is not
  // installed.
  if (!transport.IsValid() || !protocol.IsValid() || !RunsProtocol(transport.Build())) return S_OK;
  CString text = protocol.Build();
  if (text.IsEmpty()) return S_OK;
  GUID clsid{};
  // The probe object is not used; CComPtr releases it when the function returns.
  CComPtr<IProtocol> probe;
  if (ParseGuidText(text, clsid) && SUCCEEDED(kelo::com::CreateInstance(clsid, probe, kContexts))) return S_OK;
  CKeloStorage information = device.GetStorage(kelo::record_format::SectionClass(kelo::record_format::Section::Information));
  // The message is an extra: without an information section the result is still E_FAIL.
  if (information.IsValid()) {
    CString message = LoadText(IDS_MESSAGE_BAD_PROTOCOL);
    message += " (";
    message += text;
    message += ")";
    information.CreateProperty(kInfoMessage).SetValueString(message, true, true);
  }
  return E_FAIL;
}

}  // namespace kelo::devices::shell
