#include "protocols/jumo/protocol_state_jumo.h"

#include "protocols/jumo/frame_modbus.h"

CFrameBase* CProtocolStateJumo::CreateFirstFrame() { return new CFrameModBusReadInputBinary; }
