/*
 * Collects control entries in a vector whose order is the tab order, and answers questions about
 * their place and size. Coordinates are stored as SHORT and ids as WORD, while callers pass int.
 * Lookups by id go from the front, so the first of two equal ids wins.
 */
#include "kits/dialog_kit/control_definitions.h"

#include <algorithm>

namespace kelo::dialogs {

void CControlDefinitions::Add(const TextRef& text, DWORD style, int x, int y, int cx, int cy, int id,
                              const ControlClass& control_class) {
  ControlDefinition definition;
  definition.text = text;
  definition.style = style;
  // Values must fit 16 bits: 40000 would be stored as -25536.
  definition.x = static_cast<SHORT>(x);
  definition.y = static_cast<SHORT>(y);
  definition.cx = static_cast<SHORT>(cx);
  definition.cy = static_cast<SHORT>(cy);
  // An id of -1 becomes 65535; lookups narrow theirs the same way, so -1 still finds it.
  definition.id = static_cast<WORD>(id);
  definition.control_class = control_class;
  entries_.push_back(std::move(definition));
}

void CControlDefinitions::Append(const CControlDefinitions& other) {
  entries_.insert(entries_.end(), other.entries_.begin(), other.entries_.end());
}

void CControlDefinitions::Offset(int dx, int dy) {
  for (ControlDefinition& entry : entries_) {
    entry.x = static_cast<SHORT>(entry.x + dx);
    entry.y = static_cast<SHORT>(entry.y + dy);
  }
}

DialogSize CControlDefinitions::GetBounds() const {
  if (entries_.empty()) return {};
  // Starting from the first entry instead of zero keeps the origin out of the bounds: entries
  // spanning 10 to 40 and 30 to 70 give a width of 60.
  int left = entries_.front().x, top = entries_.front().y;
  int right = left + entries_.front().cx, bottom = top + entries_.front().cy;
  for (const ControlDefinition& entry : entries_) {
    left = std::min<int>(left, entry.x);
    top = std::min<int>(top, entry.y);
    right = std::max<int>(right, entry.x + entry.cx);
    bottom = std::max<int>(bottom, entry.y + entry.cy);
  }
  return {right - left, bottom - top};
}

DialogRect CControlDefinitions::GetRect(int id) const {
  for (const ControlDefinition& entry : entries_) {
    if (entry.id == static_cast<WORD>(id)) return {entry.x, entry.y, entry.x + entry.cx, entry.y + entry.cy};
  }
  return {};
}

// The pointer leads into the vector and holds only until entries are added or cleared.
ControlDefinition* CControlDefinitions::Find(int id) {
  for (ControlDefinition& entry : entries_) {
    if (entry.id == static_cast<WORD>(id)) return &entry;
  }
  return nullptr;
}

}  // namespace kelo::dialogs
