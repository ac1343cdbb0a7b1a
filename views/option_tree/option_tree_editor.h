// What every in-place editor window of an option-tree row does with the
// keyboard and the focus: Tab (and Enter unless the editor takes lines)
// go to the list window, Escape cancels the edit, and losing the focus to
// a window outside the editor commits it.
#pragma once

#include <wx/window.h>

#include <functional>

namespace kelo::views::option_tree {

class COptionTreeItem;
class COptionTreeList;

// Binds the rules to `window`, a part of the editor `root` (the editor
// itself or one of its fields: a focus moving within root commits
// nothing); `multi_line` keeps Enter in the editor.
void BindEditorRules(wxWindow& window, const wxWindow& root, COptionTreeItem& item, COptionTreeList& list,
                     bool multi_line);
// Whether `window` is `editor` or lies inside it.
bool IsWithin(const wxWindow* window, const wxWindow* editor);

}  // namespace kelo::views::option_tree
