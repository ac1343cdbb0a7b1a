// The option page of an export module, made by its ProgID as a control on
// a window of the frame's dialogs.
#pragma once

#include "platform/contracts/class_identity.h"
#include "platform/ui/view_control.h"

class wxWindow;

namespace kelo::app {

HRESULT CreateOptionsPage(const kelo::ClassIdentity& page, wxWindow* parent, int id, kelo::ui::CViewControlHost& host);

}  // namespace kelo::app
