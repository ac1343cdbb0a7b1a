// dbu: the updater of the controller's database set.
//   dbu UpdFreshOrLegacy|UpdWithDBVersionCheck <data folder>
// The key comes from the database key file (KELO_DATABASE_KEY, else
// /etc/kelo/keys/database.key); lines go to standard error.
#include <sys/stat.h>

#include <iostream>
#include <string>
#include <variant>

#include "kits/companion/data/database_key.h"
#include "programs/dbu/companion_tables.h"
#include "kits/companion/data/updater.h"
#include "platform/sys/file_size_signal.h"

int main(int argc, char** argv) {
  kelo::sys::IgnoreFileSizeSignal();
  using namespace kelo::controller::data;
  // The set is the controller's, shared by the group of the accounts that
  // run the system and by nobody else: made by hand as the controller
  // makes it, whatever mask the shell has.
  ::umask(S_IRWXO);
  if (argc != 3) {
    std::cerr << "usage: dbu UpdFreshOrLegacy|UpdWithDBVersionCheck <data folder>\n";
    return kUpdateBadArguments;
  }
  const auto secrets = ReadDatabaseSecrets(DatabaseKeyPath());
  if (const auto* problem = std::get_if<std::string>(&secrets)) {
    std::cerr << "dbu: " << *problem << "\n";
    return kUpdateNoKey;
  }
  const DataLog log = [](int, const std::string& text) { std::cerr << text << "\n"; };
  const DatabaseSecrets& read = std::get<DatabaseSecrets>(secrets);
  const int updated = UpdateDatabaseSet(argv[1], argv[2], read, log);
  if (updated != kUpdateDone) return updated;
  return kelo::controller::dbu::AddCompanionTables(argv[2], read, log);
}
