// The keyboard search of a list box as users know it: letters typed in
// quick succession select the first entry that starts with them, whatever
// their case; a pause of kTypeAheadPauseMs starts a new search. The
// selection is announced as a click announces it (wxEVT_LISTBOX), so what
// follows the list's selection follows it too.
//
// GUI thread only.
#pragma once

#include <string>
#include <vector>

class wxListBox;

namespace kelo::dialogs {

inline constexpr int kTypeAheadPauseMs = 1000;

// Binds the search to the list for the list's lifetime.
void EnableTypeAhead(wxListBox* list);

// The index of the first entry that starts with the typed text, compared
// without case (UTF-8); -1 when none does.
int FindTypeAhead(const std::vector<std::string>& entries, const std::string& typed);

}  // namespace kelo::dialogs
