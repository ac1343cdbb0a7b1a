// CHeaderFooter: the texts of a page by a small index: 0 the page's group
// in the sheet's tree; 1, 2, 3 the page title (any mode, sheet mode, wizard
// mode); 4, 5, 6 the header's title line; 7, 8, 9 its second line; 10, 11,
// 12 the footer. A lookup for a mode falls back to the base index; an
// absent or empty text counts as absent.
#pragma once

#include <map>

#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::dialogs {

enum HeaderFooterIndex : int {
  kTextGroup = 0,
  kTextTitle = 1,
  kTextTitleSheet = 2,
  kTextTitleWizard = 3,
  kTextHeaderTitle = 4,
  kTextHeaderTitleWizard = 6,
  kTextHeaderLine = 7,
  kTextFooter = 10,
};

enum class PageMode { kAny, kSheet, kWizard };

class CHeaderFooter {
 public:
  void SetText(int index, const TextRef& text) { texts_[index] = text.Resolve(); }
  // The text stored under exactly that index (empty when none).
  CString GetText(int index) const;
  // The text of a base index for a mode: base + 1 (sheet) or base + 2
  // (wizard), else the base itself.
  CString GetText(int base, PageMode mode) const;
  bool HasText(int base, PageMode mode) const { return !GetText(base, mode).IsEmpty(); }

 private:
  std::map<int, CString> texts_;
};

}  // namespace kelo::dialogs
