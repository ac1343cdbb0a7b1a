// The frame's private messages by name, and their delivery as toolkit
// events.
//
// RegisteredMessage gives each name a number of its own: the first name
// asked for 0x8001, each further new name the next one, the same name
// always the same number; a missing name answers 0. A message reaches a
// window as an event of kind EVT_KELO_MESSAGE (which does not travel on to
// the parents) whose id is the message's number and whose long integer is
// its parameter.
#pragma once

#include <wx/event.h>

#include "platform/base/wintypes.h"

class wxWindow;

namespace kelo::dialogs {

wxDECLARE_EVENT(EVT_KELO_MESSAGE, wxThreadEvent);

// Any thread.
UINT RegisteredMessage(LPCSTR name);

// The frame's names.
inline constexpr char kMsgSessionChanged[] = "WM_KELO_SESSION_CHANGED";
inline constexpr char kMsgFirstDisplay[] = "WM_KELO_FIRST_DISPLAY";
inline constexpr char kMsgSelectionChanged[] = "WM_KELO_SELECTION_CHANGED";
inline constexpr char kMsgCommitData[] = "WM_KELO_COMMIT_DATA";
inline constexpr char kMsgPageFirstShow[] = "{D1B9DCBB-A433-42FE-99AF-4D6B8B5382EE}";
inline constexpr char kMsgPageNotify[] = "{4343E613-568A-48DA-9BF1-D5DE5C5F5F3C}";
// The clipboard's content changed (CClipboardListener).
inline constexpr char kMsgClipboardChanged[] = "WM_KELO_CLIPBOARD_CHANGED";

// Queues the message for the handler (any thread); it is dropped when the
// handler goes first.
void PostKeloMessage(wxEvtHandler* target, UINT message, long parameter = 0);
// Delivers it at once (GUI thread); true when a handler took it.
bool SendKeloMessage(wxEvtHandler* target, UINT message, long parameter = 0);
// Delivers it at once to every window below `window`, deepest last.
void SendKeloMessageToDescendants(wxWindow* window, UINT message, long parameter = 0);

}  // namespace kelo::dialogs
