/*
 * Supplies the default answers of a protocol state and runs a chain of frames over one receive
 * buffer. OnData adds the input to the buffer, then SetNext steps the current frame and keeps the
 * frame it answers for the next call.
 */
#include "protocols/framework/protocol_state.h"

#include "platform/corelib/variants/byte_chunk.h"
#include "platform/oleaut/safearray.h"
#include "protocols/framework/frame_base.h"

namespace kelo::protocols {

using kelo::corelib::CManagedObjectPtr;

CProtocolState* CProtocolState::OnControl(VARIANT*, VARIANT*, VARIANT*) { return this; }

HRESULT CProtocolState::SetStationAddress(IDispatch*) { return E_NOTIMPL; }

bool AppendInputBytes(CBuffer& buffer, const VARIANT* input) {
  if (input == nullptr || input->vt != (VT_ARRAY | VT_UI1) || input->parray == nullptr) return false;
  if (SafeArrayGetDim(input->parray) != 1) return false;
  kelo::corelib::SafeArrayBytes bytes(*input);
  if (bytes.Bytes().empty()) return false;
  buffer.Append(bytes.Bytes().data(), static_cast<ULONG>(bytes.Bytes().size()));
  return true;
}

CProtocolStateExt::CProtocolStateExt() = default;
CProtocolStateExt::~CProtocolStateExt() = default;

CFrameBase* CProtocolStateExt::GetCurrentFrame() const { return frame_.Get(); }

CProtocolState* CProtocolStateExt::OnData(VARIANT* input, VARIANT* output, VARIANT* result) {
  // A call without bytes still steps the chain, so a frame can send or time out with no input.
  AppendInputBytes(buffer_, input);
  SetNext(output, result);
  return this;
}

void CProtocolStateExt::SetNext(VARIANT* output, VARIANT* result) {
  if (!frame_) frame_ = CreateFirstFrame();
  if (!frame_) return;
  // The current frame stays held while it steps: it may answer itself.
  CManagedObjectPtr<CFrameBase> current = frame_;
  // A null answer ends the chain, and the next call creates a first frame again.
  frame_ = current->Step(buffer_, output, result);
}

}  // namespace kelo::protocols
