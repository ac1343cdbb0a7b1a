/*
 * Keeps buttons and separators in the order they were added and walks them with one shared cursor.
 * Pointers handed out lead into the vector, so a later Add or Clear can invalidate them.
 */
#include "kits/dialog_kit/collection_buttons.h"

#include <algorithm>

namespace kelo::dialogs {

void CCollectionButtons::Clear() {
  buttons_.clear();
  cursor_ = 0;
}

void CCollectionButtons::Add(int id, UINT text_id, bool enabled) {
  Button button;
  button.id = id;
  button.text_id = id == kSeparator ? 0 : text_id;
  button.enabled = enabled;
  buttons_.push_back(button);
}

bool CCollectionButtons::SetEnabled(int id, bool enabled) {
  Button* button = Find(id);
  if (!button) return false;
  button->enabled = enabled;
  return true;
}

CCollectionButtons::Button* CCollectionButtons::Find(int id) {
  // Separators share one id, so a search could only ever give the first of them.
  if (id == kSeparator) return nullptr;
  auto found = std::find_if(buttons_.begin(), buttons_.end(), [id](const Button& b) { return b.id == id; });
  return found == buttons_.end() ? nullptr : &*found;
}

CCollectionButtons::Button* CCollectionButtons::GetFirst() {
  cursor_ = 0;
  return GetNext();
}

CCollectionButtons::Button* CCollectionButtons::GetNext() {
  // At the end the cursor stays put, so further calls keep giving null until GetFirst.
  if (cursor_ >= buttons_.size()) return nullptr;
  return &buttons_[cursor_++];
}

int CCollectionButtons::GetButtonCount() const {
  return static_cast<int>(std::count_if(buttons_.begin(), buttons_.end(), [](const Button& b) { return !b.IsSeparator(); }));
}

}  // namespace kelo::dialogs
