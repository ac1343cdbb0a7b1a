// The events of a record that the program reports to its automation
// clients; the numbers are what the clients receive.
#pragma once

namespace kelo::records {

enum KeloRecordsEvents_t : int {
  srreRecordStart = 0,
  srreRecordEnd = 1,
  srrePdfPreviewAvailable = 2,
  srrePdfClearingAvailable = 3,
  srreThumbnailAvailable = 4,
  srreRecordStateChanged = 5,
  srrePdfClearingFailed = 6,
  srrePdfPreviewFailed = 7,
  srreSetLoadRequest = 8,
  srreClearingRequest = 9,
  srreEndSession = 10,
};

}  // namespace kelo::records
