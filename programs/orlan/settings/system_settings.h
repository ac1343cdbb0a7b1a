// The rows of tblSystemSettings that users may edit: read in table order
// with the description of the program's language, and written back in one
// transaction with bound values, so that a value (a quote included) is
// stored as it stands and a failure leaves every row as it was. A row that
// is not user-editable (0) is never written; a shown but locked row (2)
// keeps its value.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan::settings {

inline constexpr int kIntegerSetting = 2;
inline constexpr int kTextSetting = 3;
inline constexpr int kNotShown = 0;
inline constexpr int kShownLocked = 2;
inline constexpr char kIconSetName[] = "ICON_SET";
inline constexpr char kUserFieldMark[] = "USER_FIELD";
inline constexpr char kEmptyUserField[] = "User field input must not be empty!";
inline constexpr char kBadInteger[] = "Only whole numbers are allowed for this setting";

struct SystemSetting {
  std::string name;
  std::string value;
  int type = kTextSetting;
  int editable = 1;
  std::string description;
};

struct SettingsRead {
  std::vector<SystemSetting> shown;
  // "<code>:<message>" when the rows could not be read.
  std::string failure;
};

// "EN" or "DE" chooses SysSetDescrEN or SysSetDescrDE.
SettingsRead LoadSystemSettings(const kelo::sqlite::Database& db, const std::string& language);

// 1 for "USER_FIELD1" ... 3 for "USER_FIELD3", else 0.
int UserFieldNumber(const std::string& name);

struct SettingsProblem {
  std::string name;
  std::string message;
};

// The first edited value that cannot be stored: an empty user field, or an
// integer setting that is no whole number.
std::optional<SettingsProblem> CheckSystemSettings(const std::vector<SystemSetting>& shown,
                                                   const std::map<std::string, std::string>& edited);

// Writes the edited values of the editable shown rows (a locked row its own
// value) in one transaction; empty on success, else "<code>:<message>" and
// nothing is written.
std::string SaveSystemSettings(const kelo::sqlite::Database& db, const std::vector<SystemSetting>& shown,
                               const std::map<std::string, std::string>& edited);

}  // namespace kelo::orlan::settings
