#include "transports/ftp/com_communication_ext.h"

#include "transports/framework/array_chunk.h"
#include "platform/oleaut/variant.h"
#include "store/kelo_store_device_information.h"
#include "platform/text/code_page.h"

namespace kelo::ftp {

using kelo::record_format::Section::Device;
using kelo::parsers::kHintEndCycle;
using kelo::transports::kFolderTrace;
using kelo::transports::kLinkStopped;

HRESULT CComCommunicationExt::StartTransport() {
  StopTransport();
  if (Device() == nullptr || IsRunning()) return E_FAIL;
  try {
    ApplyParameters(Device());
    trace_.SetFolder(nullptr);
    trace_.SetName(GetTraceName());
    trace_.SetFolder(kelo::text::Utf8ToAnsi(AskFolder()).c_str());
    if (Parser() != nullptr) Parser()->Reset();
    {
      kelo::MutexLock g(state_lock_);
      own_link_state_ = 0;
      own_message_.clear();
      logged_message_.clear();
    }
    if (Cache().Attach(GetSelf(), Parser()) && Cache().Start() && StartThread()) return S_OK;
  } catch (...) {
  }
  StopTransport();
  return E_FAIL;
}

HRESULT CComCommunicationExt::StopTransport() {
  StopThread();
  Cache().Stop();
  if (IsRunning()) return E_FAIL;
  HRESULT hr = E_FAIL;
  if (Device() != nullptr && Device()->GetDeviceInformation(false, false)) {
    if (Parser() != nullptr && IsRecordingCycle()) {
      CComVariant hint(static_cast<LONG>(kHintEndCycle)), in;
      Parser()->Request(GetSelf(), hint, in, nullptr);
    }
    SetOwnLinkState(kLinkStopped);
    hr = S_OK;
  }
  if (Parser() != nullptr) Parser()->Reset();
  return hr;
}

bool CComCommunicationExt::OnData(const BYTE* bytes, ULONG length) {
  if (bytes == nullptr || length == 0) return true;
  trace_.Write(0, bytes, length);
  // Copied once, into the array the parser gets as it lies.
  kelo::transports::ArrayChunk chunk = kelo::transports::ArrayChunk::CopyOf({bytes, length});
  if (chunk.IsEmpty()) return false;
  chunk.SetStamp(uptime_.GetHundredths());
  // The parser's queue is bounded: wait for room rather than drop bytes.
  while (!Cache().Put(std::move(chunk))) {
    if (!WaitForRoom()) return false;
  }
  return true;
}

void CComCommunicationExt::SetOwnLinkState(ULONG state) {
  kelo::MutexLock g(state_lock_);
  if (state == own_link_state_) return;
  // A write that did not land is tried again on the next call.
  if (SetLinkState(state)) own_link_state_ = state;
}

void CComCommunicationExt::SetOwnMessage(const std::string& text) {
  kelo::MutexLock g(state_lock_);
  if (text != logged_message_) {
    logged_message_ = text;
    if (!text.empty()) WriteLog(text.c_str());
  }
  if (text == own_message_) return;
  // A message that could not be shown is not taken as shown: the next call
  // writes it again.
  if (SetDeviceMessage(text.c_str())) own_message_ = text;
}

std::string CComCommunicationExt::AskFolder() {
  CComVariant answer = Events()->FireGetFolder(kFolderTrace);
  if (answer.vt != VT_BSTR || answer.bstrVal == nullptr) return {};
  return kelo::text::Utf16ToUtf8(answer.bstrVal);
}

}  // namespace kelo::ftp
