/*
 * Feeds received bytes and control hints to the current frame of an HTTP family. OnData appends to
 * the shared input buffer before the chain runs on it, while OnControl handles events that carry
 * no answer bytes. Both return this state, so neither call replaces it.
 */
#include "protocols/http/protocol_state_http.h"

#include "platform/contracts/protocol_interfaces.h"
#include "platform/atl/ccomvariant.h"
#include "platform/atl/cstring.h"
#include "protocols/framework/device_message.h"
#include "protocols/http/frame_http.h"

namespace kelo::http {

using kelo::protocols::AppendInputBytes;
using kelo::protocols::CProtocolState;
using kelo::protocols::kProtocolHintDeviceMessage;
using kelo::protocols::kProtocolHintHost;
using kelo::protocols::kProtocolHintPeerClosed;

// Leaves value untouched when it returns false. Signed types are sign-extended by the cast, so a
// VT_I2 of -1 becomes 0xFFFFFFFF.
bool ReadHint(const VARIANT* hint, ULONG* value) {
  if (hint == nullptr) return false;
  switch (hint->vt) {
    case VT_I4: *value = static_cast<ULONG>(hint->lVal); return true;
    case VT_UI4: *value = hint->ulVal; return true;
    case VT_I2: *value = static_cast<ULONG>(hint->iVal); return true;
    case VT_UI2: *value = hint->uiVal; return true;
    case VT_INT: *value = static_cast<ULONG>(hint->intVal); return true;
    case VT_UINT: *value = hint->uintVal; return true;
    default: return false;
  }
}

CProtocolState* CProtocolStateHttp::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(GetBuffer(), input);
  // Checked after appending, so going over the cap drops the whole buffer, earlier bytes included;
  // exactly 80 MiB is still kept.
  if (GetBuffer().GetLength() > kMaxInput) GetBuffer().Clear();
  // Runs even when the call brought no bytes, because a frame may have a request to send.
  SetNext(output, result);
  return this;
}

CProtocolState* CProtocolStateHttp::OnControl(VARIANT* hint, VARIANT* in, VARIANT* out) {
  ULONG value = 0;
  if (!ReadHint(hint, &value)) return this;
  if (value == static_cast<ULONG>(kProtocolHintHost) && in != nullptr) {
    CComVariant text;
    // Converts into a local variant, so the caller's value stays unchanged. A failed conversion or
    // a null string keeps the previous host.
    if (SUCCEEDED(text.ChangeType(VT_BSTR, in)) && text.bstrVal != nullptr) {
      CString host(text.bstrVal);
      SetHost(std::string(host.GetString(), static_cast<size_t>(host.GetLength())));
    }
  } else if (value == static_cast<ULONG>(kProtocolHintPeerClosed)) {
    // The cast gives null when there is no current frame or it is no HTTP frame. The frame is told
    // before the buffer is looked at, so it still finds its bytes.
    if (auto* frame = dynamic_cast<CFrameHttp*>(GetCurrentFrame())) frame->OnConnectionClosed();
    // The input keeps its storage from answer to answer on one connection;
    // held bytes are the frame's to judge at its next call.
    if (GetBuffer().IsEmpty()) GetBuffer().Release();
  } else if (value == static_cast<ULONG>(kProtocolHintDeviceMessage)) {
    kelo::protocols::AnswerDeviceMessage(DeviceMessage(), out);
  }
  return this;
}

}  // namespace kelo::http
