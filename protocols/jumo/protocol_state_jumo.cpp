#include "protocols/jumo/protocol_state_jumo.h"

#include "protocols/jumo/frame_modbus.h"

namespace kelo::jumo {

using kelo::protocols::CFrameBase;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

CManagedObjectPtr<CFrameBase> CProtocolStateJumo::CreateFirstFrame() { return MakeManaged<CFrameModBusReadInputBinary>(); }

}  // namespace kelo::jumo
