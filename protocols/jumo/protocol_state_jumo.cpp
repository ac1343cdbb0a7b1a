#include "protocols/jumo/protocol_state_jumo.h"

#include "protocols/jumo/frame_modbus.h"

CManagedObjectPtr<CFrameBase> CProtocolStateJumo::CreateFirstFrame() { return MakeManaged<CFrameModBusReadInputBinary>(); }
