// The order in which lists show names to the user: the collation of the
// user's locale (LC_COLLATE, else LANG), so that a letter beyond ASCII
// stands where the user looks for it ("Dürr" among the D's, not after
// "Z"). Case is ignored first; names that collate alike are then ordered by
// the locale with case, and last by their UTF-8 bytes, so that the order
// is total and the same in every run. Without a usable locale the code
// points decide.
//
// Texts are UTF-8. An object is used by one thread at a time.
#pragma once

#include <locale.h>

#include <string>

namespace kelo::dialogs {

class CTextCollation {
 public:
  // Takes the locale from the environment as it is now.
  CTextCollation();
  ~CTextCollation();
  CTextCollation(const CTextCollation&) = delete;
  CTextCollation& operator=(const CTextCollation&) = delete;

  // Whether `a` comes before `b`.
  bool operator()(const std::string& a, const std::string& b) const;

 private:
  int Compare(const std::wstring& a, const std::wstring& b) const;
  std::wstring Folded(std::wstring text) const;

  locale_t collation_ = nullptr;  // owned; null when the user's did not load
  locale_t letters_ = nullptr;    // owned; the cases of every letter, null when missing
};

}  // namespace kelo::dialogs
