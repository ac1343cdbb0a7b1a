// The master database of the label tests: the program's own schema and one
// instrument, "Scissors" with id 17, serial "S-9" and code "TK1".
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "kits/companion/data/schema.h"
#include "platform/corelib/sqlite/database.h"

namespace kelo::orlan::testing {

inline constexpr int kScissorsId = 17;

inline void OpenScissorsDatabase(kelo::sqlite::Database& db, const std::filesystem::path& folder) {
  ASSERT_TRUE(db.Open((folder / "MastData.db").string()));
  ASSERT_TRUE(kelo::controller::data::ApplySchema(db, "MastData.db").ok());
  ASSERT_TRUE(db.Run("INSERT INTO tblInstruments (InstrID, InstrName, InstrSerial, InstrTKZ) VALUES "
                     "(17, 'Scissors', 'S-9', 'TK1');")
                  .ok());
}

}  // namespace kelo::orlan::testing
