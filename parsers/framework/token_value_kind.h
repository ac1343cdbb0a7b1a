// TokenValueKind: what a token value means to the state engine and the
// cycle; the shared vocabulary of every parser module.
#pragma once

namespace kelo::parsers {

enum TokenValueKind : int {
  tvkNamedSample = -1,
  tvkRunning = 0,
  tvkDeviceId = 1,
  tvkCycleCounter = 2,
  tvkProgramName = 3,
  tvkDateTime = 4,
  tvkStage = 5,
  tvkSucceeded = 6,
  tvkResult = 7,
  tvkDateTimeStart = 8,
  tvkDateTimeEnd = 9,
  tvkDate = 10,
  tvkTime = 11,
  tvkText = 12,
  tvkUpTime = 13,
  tvkChannelEnable = 14,
  tvkChannelDisable = 15,
  tvkDateStart = 16,
  tvkTimeStart = 17,
  tvkTimeSpan = 18,
  tvkMarker = 19,
  tvkDateEnd = 20,
  tvkTimeEnd = 21,
  tvkProperty = 22,
  tvkCounter = 23,
  tvkFaultText = 24,
  tvkNop = 25,
  tvkStageExt = 26,
  tvkAccessory = 27,
  tvkLoad = 28,
  tvkTimeout = 29,
  tvkFaultTextAppend = 30,
  // The values of one seal of a sealer's batch. The generic recording
  // writes none of them into the record: the sealing recording keys the
  // columns of its seal table, its indicator block and its limits by these
  // kinds, and the table is what the record keeps of them.
  tvkSealTotal = 31,          // the sealer's total seal count
  tvkSealsUntilService = 32,
  tvkSealDailyCount = 33,
  tvkSealUser = 34,           // text
  tvkEndOfRow = 35,           // true completes a seal
  tvkSend = 36,
  tvkSealSession = 37,        // text: the sealer's working session
  tvkFirmware = 38,           // text
  tvkSealMarker = 39,         // text
  tvkServiceCounter = 40,     // text: the sealer's service counter
  tvkOperatingTime = 41,      // text: the sealer's operating time
  tvkDeleteSensor = 42,
  tvkSealLot = 43,            // text: the lot of pouches sealed
  tvkBatchCount = 44,
  tvkBatchId = 45,
  tvkDeviceName = 46,         // text
  tvkServiceDate = 47,
  tvkLineOn = 48,
  tvkLineOff = 49,
};

}  // namespace kelo::parsers
