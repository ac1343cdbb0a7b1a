// What the user-file tests share: a store manager that describes every
// class of the user file (so that maintenance re-applies defaults), whose
// text for an unknown group is the test program's caption text.
#pragma once

#include "store/kelo_store_groups.h"
#include "store/kelo_store_object_users.h"
#include "store/kelo_store_password.h"
#include "store/kelo_store_users.h"
#include "store/tests/store_test_support.h"

namespace kelo::store::test {

class UserFileStoreManager : public CKeloStoreManager {
 public:
  bool GetTable(const KeloStoreManagerEntry** entries, int* count) override {
    static const KeloStoreManagerEntry kTable[] = {
        {CKeloStoreUser::GetClassId(), 8, 0, kCaptionText},
        {CKeloStoreUser::GetClassId(), 3, STORE_TEXT_CAPTION, kCaptionText},
        {CKeloStoreCompany::GetClassId(), 3, STORE_TEXT_CAPTION, kCaptionText},
        {CKeloStoreUsers::GetClassId(), 3, STORE_TEXT_CAPTION, kCaptionText},
        {CKeloStoreUserSettings::GetClassId(), 3, STORE_TEXT_CAPTION, kCaptionText},
        {CKeloStoreGroups::GetClassId(), 3, STORE_TEXT_CAPTION, kCaptionText},
        {CKeloStoreGroup::GetClassId(), 3, STORE_TEXT_CAPTION, kCaptionText},
        {CKeloStorePermissions::GetClassId(), 3, STORE_TEXT_CAPTION, kCaptionText},
        {CKeloStoreAudits::GetClassId(), 3, STORE_TEXT_CAPTION, kCaptionText},
        {CKeloStorePasswordPolicies::GetClassId(), 3, STORE_TEXT_CAPTION, kCaptionText},
        {CKeloStoreStrongRoom::GetClassId(), 3, STORE_TEXT_CAPTION, kCaptionText},
    };
    *entries = kTable;
    *count = static_cast<int>(std::size(kTable));
    return true;
  }
  // The country list, as the user engine's manager composes it.
  CString GetString(LPCSTR classText, LONG id, LONG kind) override {
    if (CString(classText) == CKeloStoreCompany::GetClassId() && id == 8 && kind == STORE_TEXT_FORMAT) {
      return "Albania (AL)\nGermany (DE)\nNowhere";
    }
    return CString();
  }
};

class UserFileTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(root_.IsValid()); }

  ScopedStoreManager manager_{new UserFileStoreManager};
  kelo::corelib::CKeloStorage root_ = NewMemoryRoot();
};

// Value and read-only flag of one right or policy value.
struct Setting {
  ULONG value;
  bool readOnly;
  bool operator==(const Setting&) const = default;
};

// Booleans read as 0 or 1.
inline Setting SettingOf(const kelo::corelib::CKeloProperty& property) {
  const bool boolean = (property.GetType() & kelo::storage::sptTypesMask) == kelo::storage::sptBoolean;
  const ULONG value = boolean ? (property.GetValueBool() ? 1u : 0u) : property.GetValueULong();
  return {value, (property.GetFlags() & kelo::storage::spfReadOnly) != 0};
}

inline std::ostream& operator<<(std::ostream& out, const Setting& s) {
  return out << s.value << (s.readOnly ? " ro" : "");
}

}  // namespace kelo::store::test
