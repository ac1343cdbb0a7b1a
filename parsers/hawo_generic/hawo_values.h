// What the three Hawo text classes share: the numbers under which an
// operation token carries its values, the token kinds, the column-table
// codes, the ValiPak model indices and the device storage's places the
// parsers read.
#pragma once

#include "platform/base/wintypes.h"

namespace kelo::parsers::hawo {

// Values of one sealing operation.
enum OperationValue : int {
  kErrorText = 0,  // never "ok"; a non-empty error puts the operation out of order
  kSerialNumber = 1,
  kOperator = 2,
  kLoadNumber = 3,
  kExpiryDate = 4,
  kCounter = 5,
  kSealedAt = 6,
  kTemperature = 7,  // VT_I4
  kSealingTime = 8,
  kPressure = 9,  // VT_I4; VT_R8 for the ValiPak 380
  kSpeed = 10,
  kFreeText = 11,
  kPackage = 12,  // 12 to 22: the packaging data, in column order
  kIdentifier = 13,
  kLot = 14,
  kInformation = 15,
  kSterilisation = 16,
  kDevice = 17,
  kCeMark = 18,
  kQuantity = 19,
  kScan = 20,
  kReference = 21,
  kProcess = 22,
};
inline constexpr int kFirstPackagingValue = kPackage;
inline constexpr int kLastPackagingValue = kProcess;

enum TokenKind : int { kKindRubbish = 0, kKindOperation = 1 };

// Which report layout a record takes, from its first operation.
enum TableCode : int {
  kTableGeneric = 0,
  kTableDiy = 1,
  kTableValiPak380 = 2,
  kTableValiPak480 = 3,
  kTableNanoPak950 = 4,
  kTableEcoPak650 = 5,
};

// Device information 15, which the device module writes for the ValiPak
// models; any other value, or none, reads as the ValiPak 380.
enum ValiPakModel : LONG {
  kModelValiPak380 = 0,
  kModelValiPak480 = 1,
  kModelNanoPak950 = 2,
  kModelEcoPak650 = 3,
};
inline constexpr ULONG kInfoModelIndex = 15;
// Device information 4096: 1 puts the load number into the header block,
// any other value into a column.
inline constexpr ULONG kInfoLoadNumberPlace = 4096;
inline constexpr LONG kLoadNumberInHeader = 1;

// The device module's sections: the sealing limits and the recording
// settings.
inline constexpr const char* kClassLimits = "{E1508EC8-1DFC-490E-8C5C-0BF122745062}";
inline constexpr const char* kClassLimitTemperature = "{9DE090A4-2278-4F38-80C8-5CB3A6D15C3D}";
inline constexpr const char* kClassLimitPressure = "{2BAC1FEC-16F2-4F1B-8AEF-F118C19A4BC7}";
inline constexpr const char* kClassMiscellaneous = "{E8A921CE-53BE-4F45-A48C-F8F377635E70}";
inline constexpr ULONG kLimitMinimum = 4;
inline constexpr ULONG kLimitMaximum = 5;
inline constexpr ULONG kSealsPerRecord = 4;
inline constexpr ULONG kClosingTime = 5;
inline constexpr ULONG kIdleTime = 6;

}  // namespace kelo::parsers::hawo
