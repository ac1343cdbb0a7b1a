// CFileVario: the reader of another maker's documentation file. It reads
// the header, the channel table and the labelled rows once, builds the
// properties of each record section from them, and reads single samples
// on demand.
//
// Nothing is taken on trust from the file: the header must carry the
// magic and format number, and the file must be long enough for the
// channel table and every sample row the header announces before
// anything of their size is allocated.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/hresult.h"
#include "platform/base/wintypes.h"
#include "platform/corelib/system/managed_object.h"
#include "storage/filesystem/variosoft_property.h"

namespace kelo::filesystem {

using VariosoftPropertyMap = std::map<ULONG, kelo::corelib::CManagedObjectPtr<CVariosoftProperty>>;

// A file opened for reading, shared by reference count.
class CFileBase : public kelo::corelib::CManagedObject {
 public:
  CFileBase() = default;
  ~CFileBase() override;

  // S_OK, or the system's error as an HRESULT.
  HRESULT Open(LPCOLESTR path);
  // A null path leaves the stored one.
  void SetFilePath(LPCOLESTR path);
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // The path as the caller gave it.
  const std::u16string& GetFilePath() const { return path_; }

 protected:
  // Exactly `size` bytes at `offset`, or false.
  bool ReadAt(std::uint64_t offset, void* data, std::size_t size) const;
  // The length of the open file; 0 without one.
  std::uint64_t GetFileLength() const;

 private:
  int fd_ = -1;
  std::u16string path_;
};

class CFileVario : public CFileBase {
 public:
  CFileVario() = default;

  // S_OK when the load succeeds and the header carries the magic and the
  // format number; otherwise E_FAIL.
  HRESULT IsVariosoft(bool headerOnly);
  // Header only, or everything; a complete load happens once.
  HRESULT Load(bool headerOnly);

  const VariosoftPropertyMap& GetInformation() const { return information_; }
  const VariosoftPropertyMap& GetProcessData() const { return process_data_; }
  const VariosoftPropertyMap& GetUserFields() const { return user_fields_; }
  const VariosoftPropertyMap& GetDisplay() const { return display_; }
  const VariosoftPropertyMap& GetChart() const { return chart_; }
  // The sensor-list section.
  const VariosoftPropertyMap& GetSensors() const { return sensor_list_; }
  // One map per channel of a kind the reader takes, in channel order.
  const std::vector<VariosoftPropertyMap>& GetSensorList() const { return sensors_; }
  // The file channel behind the sensor at a position of GetSensorList.
  std::optional<ULONG> GetSensorChannel(std::size_t sensor) const;

  // Bytes of one channel's samples in the file: 2 per row.
  ULONGLONG GetChannelLength() const;
  ULONG GetSampleCount() const { return complete_ ? sample_count_ : 0; }
  // The sample of a channel in a row; false outside the file's samples.
  bool ReadSample(ULONG channel, ULONG row, LONG& sample) const;

 private:
  HRESULT ReadHeader();
  HRESULT InvertTexts();
  HRESULT ReadChannelTable();
  HRESULT Read();
  HRESULT ReadSensor(VariosoftPropertyMap& map, const BYTE* entry, ULONG channel);
  void ReadRows();
  void ReadTimes();
  void ReadSensors();
  void AddCaptions();
  void Reset();

  std::vector<BYTE> header_;
  std::vector<BYTE> channels_;
  bool complete_ = false;
  ULONG sample_count_ = 0;
  ULONG interval_ = 0;
  USHORT channel_count_ = 0;

  VariosoftPropertyMap information_;
  VariosoftPropertyMap process_data_;
  VariosoftPropertyMap user_fields_;
  VariosoftPropertyMap display_;
  VariosoftPropertyMap chart_;
  VariosoftPropertyMap sensor_list_;
  std::vector<VariosoftPropertyMap> sensors_;
  std::vector<ULONG> sensor_channels_;
};

}  // namespace kelo::filesystem
