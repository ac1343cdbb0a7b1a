#include "kits/dialog_kit/list_type_ahead.h"

#include <wx/listbox.h>

#include <chrono>
#include <memory>

namespace kelo::dialogs {
namespace {

struct TypedSoFar {
  wxString text;
  std::chrono::steady_clock::time_point last;
};

bool StartsWithNoCase(const wxString& entry, const wxString& typed) {
  return entry.length() >= typed.length() && entry.Left(typed.length()).CmpNoCase(typed) == 0;
}

void Announce(wxListBox* list, int index) {
  wxCommandEvent selected(wxEVT_LISTBOX, list->GetId());
  selected.SetEventObject(list);
  selected.SetInt(index);
  list->GetEventHandler()->ProcessEvent(selected);
}

}  // namespace

int FindTypeAhead(const std::vector<std::string>& entries, const std::string& typed) {
  const wxString wanted = wxString::FromUTF8(typed);
  if (wanted.empty()) return -1;
  for (size_t i = 0; i < entries.size(); ++i)
    if (StartsWithNoCase(wxString::FromUTF8(entries[i]), wanted)) return static_cast<int>(i);
  return -1;
}

void EnableTypeAhead(wxListBox* list) {
  if (!list) return;
  auto typed = std::make_shared<TypedSoFar>();
  list->Bind(wxEVT_CHAR, [list, typed](wxKeyEvent& event) {
    const wxChar character = event.GetUnicodeKey();
    // Shift only makes capitals; with Control or Alt the key is a command.
    if (character == WXK_NONE || character < ' ' || event.HasModifiers()) {
      event.Skip();
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now - typed->last > std::chrono::milliseconds(kTypeAheadPauseMs)) typed->text.clear();
    typed->last = now;
    typed->text += character;
    std::vector<std::string> entries;
    for (unsigned i = 0; i < list->GetCount(); ++i) entries.push_back(list->GetString(i).utf8_string());
    const int found = FindTypeAhead(entries, typed->text.utf8_string());
    if (found < 0 || found == list->GetSelection()) return;
    list->SetSelection(found);
    Announce(list, found);
  });
}

}  // namespace kelo::dialogs
