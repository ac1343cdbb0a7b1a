#include "views/option_tree/option_tree_editor.h"

#include "views/option_tree/option_tree_item.h"
#include "views/option_tree/option_tree_list.h"

namespace kelo::views::option_tree {

bool IsWithin(const wxWindow* window, const wxWindow* editor) {
  for (; window; window = window->GetParent())
    if (window == editor) return true;
  return false;
}

void BindEditorRules(wxWindow& editor, const wxWindow& root_window, COptionTreeItem& item, COptionTreeList& list,
                     bool multi_line) {
  const wxWindow* root = &root_window;
  editor.Bind(wxEVT_KEY_DOWN, [&item, &list, multi_line](wxKeyEvent& event) {
    const int key = event.GetKeyCode();
    if (key == WXK_TAB || ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !multi_line)) {
      // The list may delete or move this editor: it runs after the event.
      const bool shift = event.ShiftDown();
      list.CallAfter([&list, key, shift] { list.HandleKey(key == WXK_NUMPAD_ENTER ? WXK_RETURN : key, shift, false); });
      return;
    }
    event.Skip();
  });
  // Escape is the edit's before it reaches the dialog around the tree,
  // which would close with it.
  editor.Bind(wxEVT_CHAR_HOOK, [&item, &list](wxKeyEvent& event) {
    if (event.GetKeyCode() != WXK_ESCAPE) {
      event.Skip();
      return;
    }
    item.Cancel();
    list.SetFocus();
  });
  editor.Bind(wxEVT_KILL_FOCUS, [&item, root](wxFocusEvent& event) {
    event.Skip();
    if (IsWithin(event.GetWindow(), root)) return;
    if (!item.IsActive()) return;
    item.Commit();
    item.Deactivate();
  });
}

}  // namespace kelo::views::option_tree
