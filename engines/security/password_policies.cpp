/*
 * Works out which password rules apply to a user, checks a new password against them, describes
 * them and tells when a password has run out. Load comes first: it fills the fields from the
 * group's policy and the file's settings, and the other methods only read them. For the character
 * rules, ASCII is judged by resource texts and everything else by Unicode case mapping.
 */
#include "engines/security/password_policies.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/atl/coledatetimespan.h"
#include "platform/text/code_page.h"
#include "engines/security/security_ids.h"
#include "engines/security/security_texts.h"
#include "store/kelo_store_groups.h"

namespace kelo::security {

using kelo::store::CKeloStoreUserSettings;
using kelo::storage::sofNoCreate;
using kelo::storage::sofNone;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CManagedObjectPtr;

using kelo::store::CKeloStoreFilePassWord;

using kelo::store::CKeloStoreGroup;
using kelo::store::CKeloStoreKey;
using kelo::store::CKeloStorePasswordPolicies;
using kelo::store::CKeloStoreStrongRoom;
using kelo::store::CKeloStoreUser;
namespace {

enum class CharClass { kUpper, kLower, kDigit };

// Case mapping of the whole of Unicode, whatever the process locale is.
locale_t UnicodeLocale() {
  // Made once, on first use, and kept for the life of the process. Where the system lacks this
  // locale the result is null, and IsOfClass then accepts no letter beyond ASCII.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

// An ASCII character belongs to the class only if the class text lists it. Beyond ASCII a letter
// is upper case when lowering changes it, and lower case when raising changes it: U+00C4 lowers to
// U+00E4, so it is upper case. A character without a case counterpart is neither.
bool IsOfClass(char32_t c, CharClass wanted, const std::u16string& ascii_class) {
  if (c < 0x80) return ascii_class.find(static_cast<char16_t>(c)) != std::u16string::npos;
  // Passwords are texts of the ANSI code page, which holds letters beyond
  // ASCII (accented, umlauts) but no other decimal digits.
  if (wanted == CharClass::kDigit) return false;
  const locale_t locale = UnicodeLocale();
  if (locale == static_cast<locale_t>(nullptr)) return false;
  const auto wide = static_cast<wint_t>(c);
  return wanted == CharClass::kUpper ? towlower_l(wide, locale) != wide : towupper_l(wide, locale) != wide;
}

// The characters of the text as code points (pairs of surrogates joined).
std::u32string CodePoints(const CString& text) {
  const std::u16string units = kelo::text::ToUtf16(std::string_view(text.GetString(), text.GetLength()));
  std::u32string points;
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t unit = units[i];
    // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the extra step of i
    // skips its second half. Testing i + 1 first keeps the read inside the text; a surrogate
    // without its partner is kept as it is.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      points.push_back(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      points.push_back(unit);
    }
  }
  return points;
}

bool HoldsOfClass(const std::u32string& points, CharClass wanted, UINT class_text) {
  const std::u16string ascii_class = kelo::com::LoadString(class_text);
  return std::any_of(points.begin(), points.end(),
                     [&](char32_t c) { return IsOfClass(c, wanted, ascii_class); });
}

void AppendLine(CString* text, const CString& piece) {
  if (piece.IsEmpty()) return;
  if (!text->IsEmpty()) *text += "\r\n";
  *text += piece;
}

void AppendListed(CString* text, const CString& piece) {
  if (piece.IsEmpty()) return;
  if (!text->IsEmpty()) *text += ", ";
  *text += piece;
}

// The larger value wins: 8 and 6 give 8, and a setting of 0 never lowers a positive value.
LONG Larger(LONG value, ULONG setting) { return std::max<LONG>(value, static_cast<LONG>(setting)); }

}  // namespace

void CPasswordPolicies::Load(const CKeloStoreUser* user) {
  // Without a stored user nothing is read and the fields keep their values.
  if (user == nullptr || !user->HasNode()) return;
  must_change_ = user->MustChangePassword();
  CManagedObjectPtr<CKeloStoreGroup> group = user->GetGroup();
  CManagedObjectPtr<CKeloStorePasswordPolicies> policy = group ? group->GetPasswordPolicies(false, false) : nullptr;
  if (policy && policy->HasNode()) {
    valid_days_ = static_cast<LONG>(policy->GetValidDays());
    min_length_ = static_cast<LONG>(policy->GetMinLength());
    require_upper_ = policy->GetUpperCaseRequired();
    require_lower_ = policy->GetLowerCaseRequired();
    require_digit_ = policy->GetDigitsRequired();
    const CKeloStorage& storage = policy->GetStorage();
    // The property names serve as texts for the user: Check reports a missing character class by
    // its name, and Describe lists the rules by them.
    min_length_name_ = storage.GetProperty(CKeloStorePasswordPolicies::MIN_LENGTH, sofNoCreate).GetName();
    upper_name_ = storage.GetProperty(CKeloStorePasswordPolicies::UPPER_CASE, sofNoCreate).GetName();
    lower_name_ = storage.GetProperty(CKeloStorePasswordPolicies::LOWER_CASE, sofNoCreate).GetName();
    digit_name_ = storage.GetProperty(CKeloStorePasswordPolicies::DIGITS, sofNoCreate).GetName();
  }
  // Must follow the policy block, which assigns the fields outright and would overwrite the file's
  // values. It also runs when the group has no policy, so the file's settings still count.
  ApplyFileSettings(*user);
}

void CPasswordPolicies::ApplyFileSettings(const CKeloStoreUser& user) {
  // The settings lie in the storage two levels above the user's.
  const CKeloStorage root = user.GetStorage().GetParent().GetParent();
  if (!root.IsValid()) return;
  const CKeloStoreUserSettings settings(root.GetStorage(CKeloStoreUserSettings::GetStorageName(), sofNone));
  if (!settings.HasNode()) return;
  min_length_ = Larger(min_length_, settings.GetMinPasswordLength());
  // For days the larger number means the later expiry: 30 from the policy and 90 from the file
  // give 90.
  valid_days_ = Larger(valid_days_, settings.GetPasswordValidDays());
}

// Goes through all the rules instead of stopping at the first failure, so the text can hold
// several lines. An empty password with a minimum of 8 is reported both as empty and as too short.
// The text may be null; otherwise it is replaced, and is empty after a pass.
bool CPasswordPolicies::Check(const CKeloStoreFilePassWord& form, ULONG flags, CString* text) const {
  CString failures;
  // Kept apart from the text because AppendLine drops empty pieces: a rule whose name is empty
  // adds no line but must still fail the password.
  bool passed = true;
  const CString password = form.GetNewPassword();
  if (password.IsEmpty()) {
    AppendLine(&failures, SecurityText(IDS_PASSWORD_EMPTY));
    passed = false;
  }
  // A minimum of 0 means no rule. The length counts the units of the CString, not the code points
  // used for the character classes.
  if (min_length_ != 0 && static_cast<ULONG>(password.GetLength()) < static_cast<ULONG>(min_length_)) {
    AppendLine(&failures, SecurityText(IDS_PASSWORD_TOO_SHORT));
    passed = false;
  }
  if (password != form.GetRepetition()) {
    AppendLine(&failures, SecurityText(IDS_PASSWORDS_DIFFER));
    passed = false;
  }
  if ((flags & kMustDifferFromOld) != 0 && password == form.GetPassword()) {
    AppendLine(&failures, SecurityText(IDS_OLD_EQUALS_NEW));
    passed = false;
  }
  const std::u32string points = CodePoints(password);
  const struct {
    bool required;
    CharClass wanted;
    UINT class_text;
    const CString& name;
  } rules[] = {
      {require_upper_, CharClass::kUpper, IDS_UPPER_CASE_LETTERS, upper_name_},
      {require_lower_, CharClass::kLower, IDS_LOWER_CASE_LETTERS, lower_name_},
      {require_digit_, CharClass::kDigit, IDS_DIGITS, digit_name_},
  };
  for (const auto& rule : rules) {
    if (rule.required && !HoldsOfClass(points, rule.wanted, rule.class_text)) {
      AppendLine(&failures, rule.name);
      passed = false;
    }
  }
  if (text != nullptr) *text = failures;
  return passed;
}

// Lists only the rules in force. A minimum of 8 named Length and a digit rule named Digits give
// "Length: 8, Digits"; with no rules the text is empty.
CString CPasswordPolicies::Describe() const {
  CString description;
  if (min_length_ != 0) {
    CString length;
    length.Format("%s: %lu", min_length_name_.GetString(), static_cast<unsigned long>(min_length_));
    AppendListed(&description, length);
  }
  if (require_upper_) AppendListed(&description, upper_name_);
  if (require_lower_) AppendListed(&description, lower_name_);
  if (require_digit_) AppendListed(&description, digit_name_);
  return description;
}

int CPasswordPolicies::GetDaysLeft(const COleDateTime& set, const COleDateTime& now) const {
  const COleDateTime expiry = set + COleDateTimeSpan(static_cast<double>(valid_days_));
  // Cuts towards zero, so half a day before and half a day after expiry both give 0. The result
  // becomes -1 only one full day after expiry.
  return static_cast<int>(std::trunc((expiry - now).GetTotalDays()));
}

int CPasswordPolicies::GetDaysLeft(const CKeloStoreUser& user, const COleDateTime& now) const {
  CKeloStoreUser owner(user.GetStorage());
  CManagedObjectPtr<CKeloStoreStrongRoom> room = owner.GetStrongRoom(false, false);
  CManagedObjectPtr<CKeloStoreKey> key = room ? room->GetKey(false, false) : nullptr;
  // Without a key there is no date to count from. The 0 returned is not below zero, so IsChangeDue
  // does not take it as expired.
  if (!key || !key->HasNode()) return 0;
  return GetDaysLeft(key->GetDate(), now);
}

bool CPasswordPolicies::IsChangeDue(const CKeloStoreUser& user, const COleDateTime& now) const {
  // A forced change counts even when passwords do not expire, and is answered without reading the
  // key's date from the store.
  if (must_change_) return true;
  return HasExpiry() && GetDaysLeft(user, now) < 0;
}

}  // namespace kelo::security
