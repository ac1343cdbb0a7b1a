// CPasswordPolicies: the password rules that apply to one user, gathered
// from the user file (the policy of the user's group and the file-wide
// settings, the stricter value winning), checked against a new password
// typed into a password form, described in one line for the form, and the
// days the user's current password has left.
//
// A plain value: it keeps no reference to a storage after Load. A new
// object imposes nothing. Times are passed in, so that callers (and tests)
// decide what "now" is.
#pragma once

#include "platform/atl/coledatetime.h"
#include "platform/atl/cstring.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"

namespace kelo::security {

class CPasswordPolicies {
 public:
  // Bit of Check's flags: the new password must differ from the current one.
  static constexpr ULONG kMustDifferFromOld = 2;

  virtual ~CPasswordPolicies() = default;

  // Fills the object for the user; a null user leaves it as it is. Missing
  // stores (no group, no policy, no settings) are no error.
  void Load(const kelo::store::CKeloStoreUser* user);
  // Raises the minimum length and the valid days to the file's settings.
  void ApplyFileSettings(const kelo::store::CKeloStoreUser& user);

  // True when the new password of the form passes every rule; `text` holds
  // one line per failed rule ("\r\n" between lines). An empty new password
  // never passes. Letters beyond ASCII (accented letters, umlauts)
  // count for their case.
  bool Check(const kelo::store::CKeloStoreFilePassWord& form, ULONG flags, CString* text) const;
  // The rules in one line; empty when none is set.
  CString Describe() const;

  bool HasExpiry() const { return valid_days_ != 0; }
  bool GetMustChange() const { return must_change_; }
  // Whole days from `now` until the password set at `set` expires,
  // truncated toward zero (so less than a day overdue is still 0).
  int GetDaysLeft(const COleDateTime& set, const COleDateTime& now) const;
  // The same for the date of the user's key; 0 without a key store.
  int GetDaysLeft(const kelo::store::CKeloStoreUser& user, const COleDateTime& now) const;
  // The must-change flag, or an expired password under a policy with expiry.
  bool IsChangeDue(const kelo::store::CKeloStoreUser& user, const COleDateTime& now) const;

  LONG GetValidDays() const { return valid_days_; }
  LONG GetMinLength() const { return min_length_; }

 private:
  LONG valid_days_ = 0;
  LONG min_length_ = 0;
  bool require_upper_ = false;
  bool require_lower_ = false;
  bool require_digit_ = false;
  CString upper_name_;
  CString lower_name_;
  CString digit_name_;
  CString min_length_name_;
  bool must_change_ = false;
};

}  // namespace kelo::security
