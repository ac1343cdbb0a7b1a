// The display texts of the dialogs, sheets and windows by string id.
//
// A text is asked of the frame module's string resources first (which the
// language bundle of the running language answers), and when they have
// none, of the built-in texts of this folder (dialog_texts.cpp), so every
// id the dialogs use shows a plain text even without a language bundle.
#pragma once

#include <wx/string.h>

#include <span>
#include <vector>

#include "platform/atl/cstring.h"
#include "platform/base/wintypes.h"

namespace kelo::dialogs {

// Empty for an id nobody knows.
CString LoadDialogText(UINT id);

// The ids that have a built-in text: the language bundles carry each of
// them, the built-in text only stands in when no bundle is loaded.
std::vector<UINT> BuiltInDialogTextIds();

// A built-in text of a folder's own table, which is sorted by id.
struct DialogText {
  UINT id;
  const char* text;
};
// The language bundle's text, else the table's, else LoadDialogText's.
CString LoadDialogText(std::span<const DialogText> table, UINT id);
// The ids of a table, which the language bundles carry as well.
std::vector<UINT> DialogTextIds(std::span<const DialogText> table);

// A text given either as a string id (below 0x10000) or as itself.
class TextRef {
 public:
  TextRef() = default;
  TextRef(UINT id) : id_(id) {}  // NOLINT: ids and texts mix as in the templates
  TextRef(int id) : id_(static_cast<UINT>(id)) {}
  TextRef(LPCSTR text) : text_(text) {}
  TextRef(const CString& text) : text_(text) {}

  bool IsId() const { return id_ != 0; }
  UINT GetId() const { return id_; }
  // The text, loaded when it is an id; empty for none.
  CString Resolve() const { return id_ != 0 ? LoadDialogText(id_) : text_; }

 private:
  UINT id_ = 0;
  CString text_;
};

// Texts between the program (ANSI code page) and the toolkit.
wxString ToWx(const CString& text);
CString FromWx(const wxString& text);
// Whether the ANSI code page, in which the program stores its texts, holds
// the text as typed (FromWx would change it otherwise).
bool IsAnsiText(const wxString& text);

}  // namespace kelo::dialogs
