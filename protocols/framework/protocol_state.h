// The first-generation protocol states. A protocol object holds one current
// state; each call goes to the state, which answers the state that is
// current from then on.
#pragma once

#include "platform/corelib/system/managed_object.h"
#include "platform/oleaut/oleaut_types.h"
#include "protocols/framework/buffer.h"

struct IDispatch;

namespace kelo::protocols {

class CFrameBase;

class CProtocolState : public kelo::corelib::CManagedObject {
 public:
  ~CProtocolState() override = default;

  virtual CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) = 0;
  virtual CProtocolState* OnControl(VARIANT* hint, VARIANT* in, VARIANT* out);
  virtual void Reset() {}
  virtual HRESULT SetStationAddress(IDispatch* parameters);
};

// A state that runs a chain of request frames over one receive buffer.
class CProtocolStateExt : public CProtocolState {
 public:
  CProtocolStateExt();
  ~CProtocolStateExt() override;

  // Appends a byte-array input to the buffer, steps the chain, stays current.
  CProtocolState* OnData(VARIANT* input, VARIANT* output, VARIANT* result) override;
  virtual void SetNext(VARIANT* output, VARIANT* result);
  virtual kelo::corelib::CManagedObjectPtr<CFrameBase> CreateFirstFrame() = 0;

  CBuffer& GetBuffer() { return buffer_; }
  CFrameBase* GetCurrentFrame() const;

 private:
  kelo::corelib::CManagedObjectPtr<CFrameBase> frame_;
  CBuffer buffer_;
};

// Appends the bytes of a VT_ARRAY|VT_UI1 value; false for anything else or
// an empty array.
bool AppendInputBytes(CBuffer& buffer, const VARIANT* input);

}  // namespace kelo::protocols
