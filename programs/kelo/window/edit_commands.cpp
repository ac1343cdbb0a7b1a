#include "programs/kelo/window/edit_commands.h"

#include <wx/clipbrd.h>
#include <wx/textentry.h>
#include <wx/window.h>

#include "programs/kelo/window/command_ids.h"

namespace kelo::frame {
namespace {

wxTextEntry* TextFieldOf(wxWindow* focused) {
  if (focused == nullptr || !focused->IsEnabled()) return nullptr;
  return dynamic_cast<wxTextEntry*>(focused);
}

bool HasSelection(wxTextEntry& field) {
  long from = 0, to = 0;
  field.GetSelection(&from, &to);
  return from != to;
}

// The toolkit asks the clipboard's owner and runs events until it answers;
// a command state asked among those events would ask again from inside
// the first question, which the toolkit refuses with an assertion. The
// question asked meanwhile is answered with no text. GUI thread only.
bool ClipboardHasText() {
  static bool asking = false;
  if (asking || wxTheClipboard == nullptr) return false;
  asking = true;
  const bool has_text = wxTheClipboard->IsSupported(wxDataFormat(wxDF_UNICODETEXT));
  asking = false;
  return has_text;
}

}  // namespace

bool CEditCommands::IsEditCommand(UINT command) {
  return command == ID_EDIT_CUT || command == ID_EDIT_COPY || command == ID_EDIT_PASTE || command == ID_EDIT_UNDO ||
         command == ID_EDIT_SELECT_ALL;
}

bool CEditCommands::IsEnabled(wxWindow* focused, UINT command) {
  wxTextEntry* field = TextFieldOf(focused);
  if (field == nullptr) return false;
  switch (command) {
    case ID_EDIT_CUT: return field->IsEditable() && HasSelection(*field);
    case ID_EDIT_COPY: return HasSelection(*field);
    case ID_EDIT_PASTE: return field->IsEditable() && ClipboardHasText();
    case ID_EDIT_UNDO: return field->IsEditable() && field->CanUndo();
    default: return false;
  }
}

bool CEditCommands::Run(wxWindow* focused, UINT command) {
  if (!IsEnabled(focused, command)) return false;
  wxTextEntry* field = TextFieldOf(focused);
  switch (command) {
    case ID_EDIT_CUT: field->Cut(); break;
    case ID_EDIT_COPY: field->Copy(); break;
    case ID_EDIT_PASTE: field->Paste(); break;
    case ID_EDIT_UNDO: field->Undo(); break;
    default: return false;
  }
  return true;
}

}  // namespace kelo::frame
