/*
 * Passes data and control calls to the current state and stores the state each one answers as the
 * next. Once a handler answers none, further such calls succeed without effect, while setting a
 * station address fails.
 */
#include "protocols/framework/com_protocol.h"

namespace kelo::protocols {

using kelo::corelib::CManagedObjectPtr;

HRESULT CComProtocol::PutOptions(LONG options) {
  options_ = options;
  return S_OK;
}

HRESULT CComProtocol::GetOptions(LONG* options) const {
  if (options == nullptr) return E_POINTER;
  *options = options_;
  return S_OK;
}

HRESULT CComProtocol::Process(VARIANT* input, VARIANT* output, VARIANT* result) {
  if (output == nullptr || result == nullptr) return E_POINTER;
  if (!state_) return S_OK;
  // This second reference keeps the running state alive while state_ is overwritten.
  CManagedObjectPtr<CProtocolState> current = state_;
  state_ = current->OnData(input, output, result);
  return S_OK;
}

HRESULT CComProtocol::Control(VARIANT* hint, VARIANT* in, VARIANT* out) {
  if (!state_) return S_OK;
  CManagedObjectPtr<CProtocolState> current = state_;
  state_ = current->OnControl(hint, in, out);
  return S_OK;
}

HRESULT CComProtocol::SetStationAddress(IDispatch* parameters) {
  if (!state_) return E_FAIL;
  return state_->SetStationAddress(parameters);
}

}  // namespace kelo::protocols
