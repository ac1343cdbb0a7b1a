// CCollectionButtons: the ordered command buttons of a complex page's
// button column; id -1 is a separator between groups.
#pragma once

#include <vector>

#include "platform/base/wintypes.h"

namespace kelo::dialogs {

class CCollectionButtons {
 public:
  static constexpr int kSeparator = -1;

  struct Button {
    int id = kSeparator;
    UINT text_id = 0;
    int height = 0;  // dialog units, filled in by the layout
    bool enabled = true;
    bool IsSeparator() const { return id == kSeparator; }
  };

  void Clear();
  // id -1 adds a separator.
  void Add(int id, UINT text_id, bool enabled = true);
  // False when no button has that id.
  bool SetEnabled(int id, bool enabled);
  Button* Find(int id);

  // Iteration with a cursor: null after the last entry.
  Button* GetFirst();
  Button* GetNext();

  bool IsEmpty() const { return buttons_.empty(); }
  // Buttons without the separators.
  int GetButtonCount() const;
  std::vector<Button>& GetButtons() { return buttons_; }
  const std::vector<Button>& GetButtons() const { return buttons_; }

 private:
  std::vector<Button> buttons_;
  size_t cursor_ = 0;
};

}  // namespace kelo::dialogs
