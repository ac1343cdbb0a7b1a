// CSettings: the PDF export's user options, kept as the stream
// "PdfExportSettings" at the top level of an options storage (28 bytes, all
// little-endian 32-bit: magic 0x0000FADE, version 1, then the chart flag,
// the values flag, the chart-configuration flag, the value count and the
// colour flag, in this order). The options page and the print process each
// hold one.
#pragma once

#include "platform/corelib/storage_client/kelo_storage.h"

namespace kelo::exports::pdf {

inline constexpr char kSettingsStreamName[] = "PdfExportSettings";
inline constexpr LONG kSettingsMagic = 0x0000FADE;
inline constexpr LONG kSettingsVersion = 1;

class CSettings {
 public:
  virtual ~CSettings() = default;

  // Reads the stream (never creates it). False when the storage is not
  // valid, the stream is missing, its magic or version differ or it cannot
  // be read; the fields then keep their values, except that a stream cut
  // short keeps the fields read before the cut.
  bool LoadFromStorage(const kelo::corelib::CKeloStorage& storage);
  // Writes the 28 bytes at the start of the stream, which is made when
  // missing; a longer existing stream keeps what follows. False when the
  // storage is not valid, no stream could be had or writing failed.
  bool SaveToStorage(const kelo::corelib::CKeloStorage& storage) const;

  // Shown and stored only.
  LONG ShowChartSeparately = 1;
  // The values stage is laid out only when not 0.
  LONG PrintMeasuredValues = 1;
  // Shown and stored only.
  LONG KeepChartConfiguration = 1;
  // The charts are drawn monochrome when 0.
  LONG PrintInColour = 1;
  // Stored only.
  LONG MeasuredValueCount = 30;
};

}  // namespace kelo::exports::pdf
