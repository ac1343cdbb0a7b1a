// The program's gateway to the link interface: the record document tells it
// of every record whose outputs are written, and when the link interface
// was switched on at the start ("PramixLnk": "Enabled" or "EnabledIni") its
// file interface leaves the record's link files. Switched on later, it
// stays off until the next start.
//
// GUI thread only.
#pragma once

#include "frame/automation/release_handler.h"

namespace kelo::automation {

// Gives the gateway the file link interface when the profile switches the
// link interface on now.
void InitLinkGateway(CPramixGateway& gateway);

// The program's one gateway, made on first use; it has no ports before
// StartProgramGateway.
CPramixGateway& ProgramGateway();
// Once, at the program's start; later calls change nothing.
void StartProgramGateway();

}  // namespace kelo::automation
