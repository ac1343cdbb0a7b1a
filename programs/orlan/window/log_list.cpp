/*
 * Shows the message log as a virtual list: the control holds only a row count and asks for text
 * and icon when it paints a row. Both callbacks read the referenced log, which must outlive the
 * list. Follow has to be called after the log changes, to pass on the new count and scroll to the
 * newest entry.
 */
#include "programs/orlan/window/log_list.h"

#include <wx/imaglist.h>
#include <wx/intl.h>

namespace kelo::orlan {

LogList::LogList(wxWindow* parent, const MessageLog& log)
    : wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_VIRTUAL), log_(log) {
  AppendColumn(_("Date"), wxLIST_FORMAT_LEFT, 90);
  AppendColumn(_("Time"), wxLIST_FORMAT_LEFT, 70);
  AppendColumn(_("Message"), wxLIST_FORMAT_LEFT, 480);
  AppendColumn(_("User"), wxLIST_FORMAT_LEFT, 120);
  Follow();
}

void LogList::Follow() {
  const long count = static_cast<long>(log_.entries().size());
  SetItemCount(count);
  if (count > 0) EnsureVisible(count - 1);
  // Entries can differ while the count is the same, so the repaint is requested explicitly.
  Refresh();
}

wxString LogList::OnGetItemText(long item, long column) const {
  const auto& entries = log_.entries();
  // The control's count dates from the last Follow, so the row is checked against the log as it is
  // now.
  if (item < 0 || static_cast<size_t>(item) >= entries.size()) return {};
  const LogEntry& entry = entries[static_cast<size_t>(item)];
  switch (column) {
    case 0: return wxString::FromUTF8(entry.date);
    case 1: return wxString::FromUTF8(entry.time);
    case 2: return wxString::FromUTF8(entry.text);
    default: return wxString::FromUTF8(entry.user);
  }
}

// A level icon missing from the archive shifts those after it, so an index
// beyond the list shows none.
int LogList::OnGetItemImage(long item) const {
  const auto& entries = log_.entries();
  const wxImageList* icons = GetImageList(wxIMAGE_LIST_SMALL);
  if (icons == nullptr || item < 0 || static_cast<size_t>(item) >= entries.size()) return -1;
  const int icon = static_cast<int>(entries[static_cast<size_t>(item)].icon);
  return icon < icons->GetImageCount() ? icon : -1;
}

}  // namespace kelo::orlan
