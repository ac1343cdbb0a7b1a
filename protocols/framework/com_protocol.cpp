#include "protocols/framework/com_protocol.h"

HRESULT CComProtocol::PutOptions(LONG options) {
  m_options = options;
  return S_OK;
}

HRESULT CComProtocol::GetOptions(LONG* options) const {
  if (options == nullptr) return E_POINTER;
  *options = m_options;
  return S_OK;
}

HRESULT CComProtocol::Process(VARIANT input, VARIANT* output, VARIANT* result) {
  if (output == nullptr || result == nullptr) return E_POINTER;
  if (!m_state) return S_OK;
  CManagedObjectPtr<CProtocolState> current = m_state;
  m_state = current->OnData(&input, output, result);
  return S_OK;
}

HRESULT CComProtocol::Control(VARIANT hint, VARIANT in, VARIANT* out) {
  if (!m_state) return S_OK;
  CManagedObjectPtr<CProtocolState> current = m_state;
  m_state = current->OnControl(&hint, &in, out);
  return S_OK;
}

HRESULT CComProtocol::SetStationAddress(IDispatch* parameters) {
  if (!m_state) return E_FAIL;
  return m_state->SetStationAddress(parameters);
}
