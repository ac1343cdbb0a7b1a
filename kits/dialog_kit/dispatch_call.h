// Late-bound calls into a hosted view control through its automation
// dispatch, by member name: the frame needs a few methods of controls
// whose interfaces it does not compile against.
#pragma once

#include <initializer_list>

#include "platform/base/hresult.h"
#include "platform/com/unknown.h"
#include "platform/oleaut/oleaut_types.h"

namespace kelo::dialogs {

// Calls the method `name` of the control's IDispatch with the arguments in
// declaration order; `result` (may be null) receives its answer.
// E_NOINTERFACE when the control has no dispatch, DISP_E_UNKNOWNNAME when
// it has no such member.
HRESULT CallMethod(IUnknown* control, const char16_t* name, std::initializer_list<VARIANT> arguments,
                   VARIANT* result = nullptr);

}  // namespace kelo::dialogs
