// The small window that shows a long remark or instrument list of a charge
// grid: a bold header line, the text read-only with word wrap, and "Close".
#pragma once

#include <wx/dialog.h>

#include <string>

namespace kelo::assign {

inline constexpr int kTextWindowClose = 5001;

class CTextWindow : public wxDialog {
 public:
  CTextWindow(wxWindow* parent, const wxString& header, const wxString& body, const wxString& title);
};

}  // namespace kelo::assign
