#include "protocols/framework/protocol_state.h"

#include "platform/oleaut/safearray.h"
#include "protocols/framework/frame_base.h"

CProtocolState* CProtocolState::OnControl(VARIANT*, VARIANT*, VARIANT*) { return this; }

HRESULT CProtocolState::SetStationAddress(IDispatch*) { return E_NOTIMPL; }

bool AppendInputBytes(CBuffer& buffer, const VARIANT* input) {
  if (input == nullptr || input->vt != (VT_ARRAY | VT_UI1) || input->parray == nullptr) return false;
  SAFEARRAY* array = input->parray;
  if (SafeArrayGetDim(array) != 1) return false;
  LONG lower = 0, upper = -1;
  if (FAILED(SafeArrayGetLBound(array, 1, &lower)) || FAILED(SafeArrayGetUBound(array, 1, &upper))) return false;
  if (upper < lower) return false;
  void* data = nullptr;
  if (FAILED(SafeArrayAccessData(array, &data))) return false;
  buffer.Append(data, static_cast<ULONG>(upper - lower + 1));
  SafeArrayUnaccessData(array);
  return true;
}

CProtocolStateExt::CProtocolStateExt() = default;
CProtocolStateExt::~CProtocolStateExt() = default;

CFrameBase* CProtocolStateExt::GetCurrentFrame() const { return m_frame.Get(); }

CProtocolState* CProtocolStateExt::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  AppendInputBytes(m_buffer, input);
  SetNext(output, result);
  return this;
}

void CProtocolStateExt::SetNext(VARIANT* output, VARIANT* result) {
  if (!m_frame) m_frame = CreateFirstFrame();
  if (!m_frame) return;
  // The current frame stays held while it steps: it may answer itself.
  CManagedObjectPtr<CFrameBase> current = m_frame;
  m_frame = current->Step(m_buffer, output, result);
}
