// One recorder the burner can write to: an optical drive found by the scan
// or a disc image file, with what the last media check found.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/corelib/system/managed_object.h"
#include "platform/base/wintypes.h"

namespace kelo::backup {

// The media kinds a recorder writes, as flags.
constexpr DWORD kMediaCd = 1;
constexpr DWORD kMediaDvd = 2;
constexpr DWORD kMediaDvdDualLayer = 4;

enum class RecorderKind { kOpticalDrive = 1, kImageFile = 2 };

// The text without leading and trailing white space.
std::string TrimmedText(std::string_view text);

// The capacity a user reads for one media kind flag ("700MB", "4.7GB",
// "8.5GB"); empty for any other value.
std::string MediaKindText(DWORD kind);
// The media kinds a drive profile (MMC profile number) writes: CD for the
// CD profiles, DVD for the single-layer DVD ones, DVD dual layer for the
// dual-layer ones, none for the rest (BD among them).
DWORD MediaKindsOfProfile(int profile);

class CDiscData : public kelo::corelib::CManagedObject {
 public:
  const std::string& GetName() const { return name_; }
  const std::string& GetDevicePath() const { return device_path_; }
  const std::string& GetUniqueId() const { return unique_id_; }
  const std::string& GetVendor() const { return vendor_; }
  const std::string& GetProduct() const { return product_; }
  const std::string& GetRevision() const { return revision_; }
  DWORD GetMediaKinds() const { return media_kinds_; }
  LONG GetFreeBlocks() const { return free_blocks_; }
  // Blocks an image file may grow to; 0 leaves it to the file system's room.
  LONG GetCapacityBlocks() const { return capacity_blocks_; }
  RecorderKind GetKind() const { return kind_; }

  // The texts are kept without leading and trailing white space.
  void SetName(std::string_view name);
  void SetDevicePath(std::string_view path);
  void SetUniqueId(std::string_view id);
  void SetVendor(std::string_view vendor);
  void SetProduct(std::string_view product);
  void SetRevision(std::string_view revision);
  void SetMediaKinds(DWORD kinds) { media_kinds_ = kinds; }
  void AddMediaKinds(DWORD kinds) { media_kinds_ |= kinds; }
  void SetFreeBlocks(LONG blocks) { free_blocks_ = blocks; }
  void SetCapacityBlocks(LONG blocks) { capacity_blocks_ = blocks; }
  void SetKind(RecorderKind kind) { kind_ = kind; }

  // "name [product, vendor]", as the recorder list shows it.
  std::string GetDisplayName() const;

 private:
  std::string name_;
  std::string device_path_;
  std::string unique_id_;
  std::string vendor_;
  std::string product_;
  std::string revision_;
  DWORD media_kinds_ = 0;
  LONG free_blocks_ = 0;
  LONG capacity_blocks_ = 0;
  RecorderKind kind_ = RecorderKind::kOpticalDrive;
};

// The recorders by name, in byte-wise order of the names.
using RecorderMap = std::map<std::string, kelo::corelib::CManagedObjectPtr<CDiscData>>;

}  // namespace kelo::backup
