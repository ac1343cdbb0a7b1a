// The program's notices to its main window: a command event with the code
// in its int, an id in its extra long and a text. Parts that must change
// the main window's views post one instead of calling it.
#pragma once

#include <wx/event.h>

#include <string>

namespace kelo::orlan {

wxDECLARE_EVENT(wxEVT_ORLAN_NOTIFY, wxCommandEvent);

enum NoticeCode {
  kNoticePicture = 781,
  kNoticeInstrumentsChanged = 782,
  kNoticeOpenInstrument = 784,
  kNoticeNoConnection = 799,
  kNoticeLoginUser = 801,
  kNoticeNewInstrument = 805,
  kNoticeEditInstrument = 806,
  kNoticeShowInstrument = 807,
  kNoticePrintLabel = 809,
  kNoticeLoadContent = 810,
  kNoticeAddInstrumentPage = 811,
  kNoticeLoadChanged = 813,
  kNoticeSelectionMode = 814,
  kNoticeLogEntry = 815,
  kNoticeInstrumentPage = 816,
};

// Queues the notice for the handler (any thread); `sender` answers it.
void PostNotice(wxEvtHandler& handler, int code, long id, const std::string& text, void* sender = nullptr);

}  // namespace kelo::orlan
