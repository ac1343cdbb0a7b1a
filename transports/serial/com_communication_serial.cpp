#include "transports/serial/com_communication_serial.h"

#include <string>

#include "platform/com/guid_text.h"
#include "platform/corelib/storage_client/kelo_property.h"
#include "platform/corelib/text/string_helpers.h"
#include "platform/oleaut/variant.h"
#include "store/kelo_store_device_information.h"
#include "transports/serial/port_list.h"
#include "transports/serial/serial_parameters.h"

namespace kelo::serial {

using kelo::corelib::CStringHelpers;
using kelo::parsers::kHintEndCycle;
using kelo::parsers::kHintReconnect;
using kelo::transports::kFolderTrace;
using kelo::transports::kLinkAvailable;
using kelo::transports::kLinkNotAvailable;
using kelo::transports::kLinkStopped;
using kelo::corelib::CKeloStorage;
using kelo::corelib::MakeManaged;

using kelo::record_format::Section::Device;
using kelo::store::CKeloStoreDevice;

using transports::ArrayChunk;
using transports::CCommunicationEvents;
using transports::VariantToBytes;

namespace {
template <class T>
LPCSTR Res(T id) {
  return reinterpret_cast<LPCSTR>(static_cast<std::uintptr_t>(id));
}
}  // namespace

CComCommunicationSerial::CComCommunicationSerial(CCommunicationEvents* events, std::unique_ptr<ISerialLine> line)
    : CComCommunication(events), CSerialExtThread(std::move(line)), send_(MakeManaged<CSendBuffer>()) {
  trace_.SetName(kTraceName);
}

CComCommunicationSerial::~CComCommunicationSerial() {
  // The worker's callbacks use this object's members: it ends first.
  CSerialExtThread::Stop();
  Cache().Stop();
}

HRESULT CComCommunicationSerial::ApplyParameters(CKeloStoreDevice* device) {
  return ApplySerialParameters(device, *this);
}

HRESULT CComCommunicationSerial::WriteDefaultParameters(CKeloStoreDevice* device) {
  return WriteSerialDefaults(device);
}

HRESULT CComCommunicationSerial::OnReserved2(const CKeloStorage& storage) {
  RefreshPortChoices(storage);
  return E_FAIL;
}

HRESULT CComCommunicationSerial::StartTransport() {
  if (Device() == nullptr || IsOpen()) return E_FAIL;
  ApplyParameters(Device());
  trace_.SetFolder(nullptr);
  trace_.SetName(kTraceName);
  CComVariant folder = Events()->FireGetFolder(kFolderTrace);
  if (folder.vt == VT_BSTR && folder.bstrVal != nullptr) trace_.SetFolder(CString(folder.bstrVal).GetString());
  if (Parser() != nullptr) Parser()->Reset();
  if (!Cache().Attach(Events()->GetCommunication(), Parser()) || !Cache().Start()) return E_FAIL;
  {
    kelo::MutexLock g(state_lock_);
    own_link_state_ = 0;
  }
  if (CSerialExtThread::Start()) return S_OK;
  CString text = CStringHelpers::FormatSystemError(static_cast<DWORD>(GetLastError()));
  text.TrimRight("\r\n");
  if (!text.IsEmpty()) {
    CString line = GetPortName();
    line += " - ";
    line += text;
    WriteLog(line.GetString());
  }
  StopTransport();
  return E_FAIL;
}

HRESULT CComCommunicationSerial::StopTransport() {
  CSerialExtThread::Stop();
  Cache().Stop();
  if (IsOpen()) return E_FAIL;
  if (Device() == nullptr || !Device()->GetDeviceInformation(false, false)) return E_FAIL;
  if (Parser() != nullptr && IsRecordingCycle()) {
    CComVariant hint(static_cast<LONG>(kHintEndCycle)), in;
    Parser()->Request(Events()->GetCommunication(), hint, in, nullptr);
  }
  SetOwnLinkState(kLinkStopped);
  if (Parser() != nullptr) Parser()->Reset();
  return S_OK;
}

HRESULT CComCommunicationSerial::Send(const VARIANT& data) {
  // What can never reach the line is refused here rather than dropped later;
  // a null text is queued and writes nothing when its turn comes.
  std::string bytes;
  if (!VariantToBytes(data, &bytes) && data.vt != VT_BSTR) return E_FAIL;
  return send_->Push(std::move(bytes)) ? S_OK : E_FAIL;
}

HRESULT CComCommunicationSerial::Control(const VARIANT& hint, const VARIANT&, VARIANT*) {
  if (hint.vt == VT_I4 && hint.lVal == kHintReconnect) ClosePortHandle();
  return S_OK;
}

HRESULT CComCommunicationSerial::Write(const BYTE* bytes, ULONG length) {
  if (!IsOpen()) return E_FAIL;
  DWORD written = 0;
  return CSerial::Write(bytes, length, &written, 0) == 0 && written == length ? S_OK : E_FAIL;
}

void CComCommunicationSerial::SetOwnLinkState(ULONG state) {
  kelo::MutexLock g(state_lock_);
  // Only a change of this transport's own link is written: the parser's
  // 4 and 5 stay while the link stays up.
  if (state == own_link_state_) return;
  own_link_state_ = state;
  SetLinkState(state);
}

void CComCommunicationSerial::WriteQueuedEntry() {
  std::string bytes;
  if (!send_->Pop(&bytes) || bytes.empty()) return;
  DWORD written = 0;
  CSerial::Write(bytes.data(), static_cast<DWORD>(bytes.size()), &written, INFINITE);
}

void CComCommunicationSerial::OnEvent(LONG code, LONG value) {
  switch (code) {
    case kEventOpenBegins: SetOwnLinkState(kLinkNotAvailable); return;
    case kEventOpened: SetOwnLinkState(kLinkAvailable); return;
    case kEventLinkStatus:
      if (Device() != nullptr) SetDeviceMessage(value != 0 ? CString(Res(3000)).GetString() : "");
      return;
    default: break;
  }
  WriteQueuedEntry();
  if (code == kEventTick || (code & kLineRxChar) == 0) return;
  // The line's bytes are read straight into the chunk that carries them on.
  // Without memory for it they wait in the line's queue for the next event.
  ArrayChunk chunk(kReadChunk);
  DWORD read = 0;
  if (chunk.Capacity() == 0 || Read(chunk.Data(), kReadChunk, &read) != 0) return;
  chunk.Resize(read);
  HandOver(std::move(chunk));
}

void CComCommunicationSerial::OnData(const BYTE* bytes, DWORD length) {
  if (bytes == nullptr || length == 0) return;
  HandOver(ArrayChunk::CopyOf({bytes, length}));
}

void CComCommunicationSerial::OnProtocolData(ArrayChunk chunk) { HandOver(std::move(chunk)); }

void CComCommunicationSerial::HandOver(ArrayChunk chunk) {
  if (chunk.IsEmpty()) return;
  chunk.SetStamp(uptime_.GetHundredths());
  trace_.Write(0, chunk.Data(), static_cast<ULONG>(chunk.Size()));
  if (Cache().Put(std::move(chunk))) {
    cache_full_reported_ = false;
  } else if (!cache_full_reported_) {
    cache_full_reported_ = true;
    Trace("CSerial::OnData():\tThe parser takes no more data, received data are dropped\n");
  }
}

void CComCommunicationSerial::Trace(LPCSTR message) {
  CString text(message);
  text.Replace("\t", " ");
  kelo::MutexLock g(message_lock_);
  if (text == last_message_) return;
  last_message_ = text;
  WriteLog(text.GetString());
}

}  // namespace kelo::serial
