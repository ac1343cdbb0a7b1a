/*
 * Resolves locale ids to rows of the fixed table and keeps two process-wide choices, the user's
 * default and the display locale. The setters store an id only after FindLocale has found a row
 * for it, and FindLocale in turn reads the user's default for the ids that stand for it.
 */
#include "platform/oleaut/locale.h"

#include <atomic>

#include "platform/oleaut/locale_table.h"

namespace kelo::oleaut {

namespace {

constexpr LCID kEnglishUs = 0x0409;
std::atomic<LCID> g_user_locale{kEnglishUs};
std::atomic<LCID> g_display_locale{0};  // 0: the user's default

// The low ten bits name the language: 0x0807 and 0x0407 both give 7.
constexpr LCID PrimaryLanguage(LCID lcid) { return lcid & 0x3FF; }

const LocaleInfo* Exact(LCID lcid) {
  for (const LocaleInfo& entry : LocaleTable())
    if (entry.lcid == lcid) return &entry;
  return nullptr;
}

}  // namespace

bool SetUserDefaultLocale(LCID lcid) {
  // These ids are aliases; stored as the default, they would leave FindLocale nothing real to
  // resolve them to.
  if (lcid == 0 || lcid == 0x0400 || lcid == 0x0800) return false;
  if (!FindLocale(lcid)) return false;
  g_user_locale.store(lcid);
  return true;
}

void SetDisplayLocale(LCID lcid) { g_display_locale.store(lcid != 0 && FindLocale(lcid) ? lcid : 0); }

LCID GetDisplayLocale() {
  const LCID display = g_display_locale.load();
  return display != 0 ? display : g_user_locale.load();
}

const LocaleInfo* FindLocale(LCID lcid) {
  lcid &= 0xFFFF;  // the sort id does not change the forms
  if (lcid == 0 || lcid == 0x0400) lcid = g_user_locale.load();
  if (lcid == 0x0800) lcid = kEnglishUs;
  if (const LocaleInfo* entry = Exact(lcid)) return entry;
  // A neutral id or another country of the same language: the language's
  // first entry (the table lists each language's primary country first).
  for (const LocaleInfo& entry : LocaleTable())
    if (PrimaryLanguage(entry.lcid) == PrimaryLanguage(lcid)) return &entry;
  return nullptr;
}

void DateOrder(const LocaleInfo& locale, char order[3]) {
  int n = 0;
  for (char16_t c : locale.short_date) {
    char field = c == u'd' ? 'D' : c == u'M' ? 'M' : c == u'y' ? 'Y' : 0;
    if (!field) continue;
    // Repeated letters count once, so "dd.MM.yyyy" gives D, M, Y.
    bool seen = false;
    for (int i = 0; i < n; ++i) seen |= order[i] == field;
    if (!seen && n < 3) order[n++] = field;
  }
  if (n != 3) {
    order[0] = 'M';
    order[1] = 'D';
    order[2] = 'Y';
  }
}

}  // namespace kelo::oleaut

// Answers the id of the row found, which can differ from the one set: 0x0807 comes back as 0x0407.
LCID GetUserDefaultLCID() { return kelo::oleaut::FindLocale(0x0400)->lcid; }

LCID GetSystemDefaultLCID() { return 0x0409; }
