// CControlDefinitions: the controls of a run-time dialog template, in
// dialog units and in tab order.
//
// A control's class is a predefined ordinal (0x80 button, 0x81 edit, 0x82
// static, 0x83 list box, 0x84 scroll bar, 0x85 combo box) or a class name;
// a class name in the braced form of a class id makes the entry an
// embedded view control.
#pragma once

#include <vector>

#include "kits/dialog_kit/dialog_texts.h"
#include "platform/base/wintypes.h"

namespace kelo::dialogs {

inline constexpr WORD kClassButton = 0x80;
inline constexpr WORD kClassEdit = 0x81;
inline constexpr WORD kClassStatic = 0x82;
inline constexpr WORD kClassListBox = 0x83;
inline constexpr WORD kClassScrollBar = 0x84;
inline constexpr WORD kClassComboBox = 0x85;

class ControlClass {
 public:
  ControlClass() = default;
  ControlClass(WORD ordinal) : ordinal_(ordinal) {}  // NOLINT: ordinals and names mix as in the templates
  ControlClass(LPCSTR name) : name_(name) {}
  ControlClass(const CString& name) : name_(name) {}

  bool IsOrdinal() const { return ordinal_ != 0; }
  WORD GetOrdinal() const { return ordinal_; }
  const CString& GetName() const { return name_; }
  // A name that contains "{": the class id of an embedded view control.
  bool IsEmbedded() const { return ordinal_ == 0 && name_.Find('{') >= 0; }

 private:
  WORD ordinal_ = 0;
  CString name_;
};

struct ControlDefinition {
  TextRef text;
  DWORD style = 0;
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  WORD id = 0;
  ControlClass control_class;
};

// A size or a rectangle in dialog units.
struct DialogSize {
  int cx = 0, cy = 0;
  friend bool operator==(const DialogSize&, const DialogSize&) = default;
};
struct DialogRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const DialogRect&, const DialogRect&) = default;
};

class CControlDefinitions {
 public:
  void Add(const TextRef& text, DWORD style, int x, int y, int cx, int cy, int id, const ControlClass& control_class);
  void Add(const ControlDefinition& definition) { entries_.push_back(definition); }
  void Append(const CControlDefinitions& other);
  // Moves every entry by (dx, dy).
  void Offset(int dx, int dy);
  // The size of the rectangle that encloses all entries; (0, 0) when empty.
  DialogSize GetBounds() const;
  // The rectangle of the first entry with that id; all zero when none has it.
  DialogRect GetRect(int id) const;
  // The first entry with that id, or null.
  ControlDefinition* Find(int id);

  int GetCount() const { return static_cast<int>(entries_.size()); }
  bool IsEmpty() const { return entries_.empty(); }
  void Clear() { entries_.clear(); }
  const std::vector<ControlDefinition>& GetEntries() const { return entries_; }

 private:
  std::vector<ControlDefinition> entries_;
};

}  // namespace kelo::dialogs
