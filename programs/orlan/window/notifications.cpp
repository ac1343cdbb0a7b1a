/*
 * Fills a command event and queues a clone of it, so the caller goes on before the handler runs;
 * the sender travels as a bare, unowned pointer.
 */
#include "programs/orlan/window/notifications.h"

namespace kelo::orlan {

wxDEFINE_EVENT(wxEVT_ORLAN_NOTIFY, wxCommandEvent);

void PostNotice(wxEvtHandler& handler, int code, long id, const std::string& text, void* sender) {
  wxCommandEvent notice(wxEVT_ORLAN_NOTIFY);
  notice.SetInt(code);
  notice.SetExtraLong(id);
  notice.SetString(wxString::FromUTF8(text));
  notice.SetClientData(sender);
  wxPostEvent(&handler, notice);
}

}  // namespace kelo::orlan
