// Changes to a table of 32-bit entries kept in sectors (the FAT, the mini
// FAT), made beside the committed table: the first change to an entry copies
// the sector it lies in, so the sectors to write are exactly the copies, and
// the committed table stays as it was until the commit lands (ApplyTo).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace kelo::stg {

class TableOverlay {
 public:
  // committed must outlive the overlay; per_sector is the number of entries
  // one sector holds.
  TableOverlay(const std::vector<std::uint32_t>& committed, std::uint32_t per_sector)
      : committed_(committed), per_sector_(per_sector) {}

  // Entries past the committed table read as free.
  std::uint32_t Get(std::uint32_t index) const;
  void Set(std::uint32_t index, std::uint32_t value);
  // Counts the sector as changed even when no entry of it differs (a table
  // sector that is new).
  std::vector<std::uint32_t>& Touch(std::uint32_t sector);

  // Changed sectors by their index in the table, with their entries.
  const std::map<std::uint32_t, std::vector<std::uint32_t>>& Changed() const { return changed_; }
  bool IsChanged(std::uint32_t sector) const { return changed_.count(sector) != 0; }

  // Writes the changes into a table of sectors entries.
  void ApplyTo(std::vector<std::uint32_t>& table, std::size_t sectors) const;

 private:
  const std::vector<std::uint32_t>& committed_;
  const std::uint32_t per_sector_;
  std::map<std::uint32_t, std::vector<std::uint32_t>> changed_;
};

}  // namespace kelo::stg
