/*
 * Joins wxWidgets' global event filters, which see an event before its handlers do, and reports
 * the input types it counts to the hook without consuming them.
 */
#include "programs/kelo/window/user_input_filter.h"

#include <wx/event.h>

namespace kelo::frame {

using kelo::corelib::CManagedObjectPtr;

namespace {

bool IsUserInput(wxEventType type) {
  return type == wxEVT_KEY_DOWN || type == wxEVT_CHAR || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
         type == wxEVT_MIDDLE_DOWN || type == wxEVT_MOUSEWHEEL || type == wxEVT_MOTION;
}

}  // namespace

CUserInputFilter::CUserInputFilter(CManagedObjectPtr<kelo::app::CActiveHook> hook) : hook_(std::move(hook)) {
  wxEvtHandler::AddFilter(this);
}

CUserInputFilter::~CUserInputFilter() { wxEvtHandler::RemoveFilter(this); }

int CUserInputFilter::FilterEvent(wxEvent& event) {
  if (hook_ && IsUserInput(event.GetEventType())) hook_->NoteInput();
  // Lets normal processing go on; another result would end it here.
  return Event_Skip;
}

}  // namespace kelo::frame
