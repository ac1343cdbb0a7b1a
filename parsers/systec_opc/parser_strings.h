// The texts of the Systec OPC UA parser module: its name, and the state
// names and result words the OPC UA parsers share (the captions are the
// stream parsers' shared ones).
#pragma once

#include "parsers/opcua_telegram/opc_texts.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::systec {

using kelo::parsers::opcua::kIdsResultNok;
using kelo::parsers::opcua::kIdsResultOk;

inline constexpr kelo::com::StringEntry kOwnStrings[] = {
    {100, u"ParserSystecOpc"},
    {kelo::parsers::opcua::kIdsStateNames, kelo::parsers::opcua::kStateNames},
    {kIdsResultOk, u"OK"},
    {kIdsResultNok, u"NOK"},
    {kelo::parsers::opcua::kIdsVariablesUnknown, kelo::parsers::opcua::kVariablesUnknown},
};

}  // namespace kelo::parsers::systec
