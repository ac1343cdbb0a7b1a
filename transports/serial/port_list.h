// CPortList: the serial ports of the machine, named as the connection
// parameters name them (ttyS0, ttyUSB0), in the order the system lists them.
#pragma once

#include "platform/oleaut/oleaut_types.h"

namespace kelo::serial {

class CPortList {
 public:
  // A one-dimensional array of BSTR; empty when there is no port.
  static bool Enumerate(VARIANT* list);
};

}  // namespace kelo::serial
