#include "devices/framework/store_manager_device.h"

#include <iterator>

#include "platform/contracts/device_ids.h"

namespace kelo::devices {

using kelo::store::KeloStoreManagerEntry;

using kelo::store::STORE_TEXT_CAPTION;
using kelo::store::STORE_TEXT_FORMAT;
using kelo::store::STORE_TEXT_MASK;

namespace {

constexpr LONG kLabel = STORE_TEXT_CAPTION;
constexpr LONG kFormat = STORE_TEXT_FORMAT;
constexpr LONG kMask = STORE_TEXT_MASK;

constexpr LPCSTR kOutput = "{C83002A0-EB69-42B2-BDE0-B27C93170D33}";
constexpr LPCSTR kLabelPrint = "{CCD48A0F-2C8C-4356-9372-37FC850579DB}";
constexpr LPCSTR kServiceNotes = "{8FCDC1B5-C851-42F5-90AD-F33591F09CDE}";
constexpr LPCSTR kServiceNote = "{DB1D56DD-77EE-4A5D-907E-427D2E165B29}";
constexpr LPCSTR kConditions = "{A7041540-E553-441E-BEC6-916FF0B292C7}";
constexpr LPCSTR kCondition = "{C115C572-CBEB-477F-BBAE-F306B8AC6E33}";
constexpr LPCSTR kCounters = "{861B3466-A13E-4180-BA53-71A4E055DC7B}";
constexpr LPCSTR kCounter = "{4235DF1F-5348-48FE-8073-DF9408DF41EC}";
constexpr LPCSTR kHardcopy = "{AFBDE6A3-320E-48D8-B0E0-60A1B490CC48}";
constexpr LPCSTR kPdf = "{D570D00F-9E0F-480A-9283-80C59035BF40}";
constexpr LPCSTR kSealMisc = "{5FE35C27-EDA5-4FAC-9E08-52A7D2AFAE06}";
constexpr LPCSTR kSealLimits = "{53EB178D-190F-44CE-853E-B14F5D79E71C}";
constexpr LPCSTR kSealTemperature = "{8AE6D345-C321-4275-812B-AB0F553FDE81}";
constexpr LPCSTR kCalculatedValues = "{FDAC77BE-1A8A-4D03-99F5-FA0129B2C453}";
constexpr LPCSTR kUserFields = "{14CD5392-E791-4E60-A1A4-5A16D5C1F879}";
constexpr LPCSTR kProtocolParameters = kelo::devices::kClassProtocolParameters;

// clang-format off
constexpr KeloStoreManagerEntry kTable[] = {
    {kOutput, 3, kLabel, 14000},
    {kLabelPrint, 3, kLabel, 14001},
    {kLabelPrint, 4, kLabel, 14100},
    {kLabelPrint, 4, kFormat, 14200},
    {kServiceNotes, 3, kLabel, 14400},
    {kServiceNote, 3, kLabel, 14420},
    {kServiceNote, 4, kLabel, 14421},
    {kServiceNote, 5, kLabel, 14422},
    {kServiceNote, 5, kFormat, 14423},
    {kServiceNote, 6, kLabel, 14424},
    {kServiceNote, 7, kLabel, 14425},
    {kServiceNote, 8, kLabel, 14426},
    {kConditions, 3, kLabel, 14440},
    {kCondition, 3, kLabel, 14460},
    {kCondition, 4, kLabel, 14461},
    {kCondition, 4, kFormat, 14462},
    {kCondition, 5, kLabel, 14463},
    {kCondition, 6, kLabel, 14465},
    {kCondition, 7, kLabel, 14464},
    {kCondition, 9, kLabel, 14421},
    {kCounters, 3, kLabel, 15000},
    {kCounter, 3, kLabel, 15001},
    {kHardcopy, 3, kLabel, 14002},
    {kHardcopy, 4, kLabel, 14101},   {kHardcopy, 4, kFormat, 14200},
    {kHardcopy, 5, kLabel, 14102},   {kHardcopy, 5, kFormat, 14200},
    {kHardcopy, 6, kLabel, 14103},   {kHardcopy, 6, kFormat, 14200},
    {kHardcopy, 7, kLabel, 14104},   {kHardcopy, 7, kFormat, 14200},
    {kHardcopy, 8, kLabel, 14105},   {kHardcopy, 8, kFormat, 14200},
    {kHardcopy, 9, kLabel, 14106},   {kHardcopy, 9, kFormat, 14200},
    {kHardcopy, 102, kLabel, 14107}, {kHardcopy, 102, kFormat, 14200},
    {kPdf, 3, kLabel, 14003},
    {kPdf, 4, kLabel, 14101},   {kPdf, 4, kFormat, 14200},
    {kPdf, 5, kLabel, 14102},   {kPdf, 5, kFormat, 14200},
    {kPdf, 6, kLabel, 14103},   {kPdf, 6, kFormat, 14200},
    {kPdf, 7, kLabel, 14104},   {kPdf, 7, kFormat, 14200},
    {kPdf, 8, kLabel, 14105},   {kPdf, 8, kFormat, 14200},
    {kPdf, 9, kLabel, 14106},   {kPdf, 9, kFormat, 14200},
    {kPdf, 102, kLabel, 14107}, {kPdf, 102, kFormat, 14200},
    {kSealMisc, 3, kLabel, 15100},
    {kSealMisc, 4, kLabel, 15101}, {kSealMisc, 4, kFormat, 15102}, {kSealMisc, 4, kMask, 15103},
    {kSealMisc, 5, kLabel, 15111}, {kSealMisc, 5, kFormat, 15112}, {kSealMisc, 5, kMask, 15113},
    {kSealLimits, 3, kLabel, 15100},
    {kSealTemperature, 3, kLabel, 15160},
    {kSealTemperature, 4, kLabel, 15161}, {kSealTemperature, 4, kFormat, 10130}, {kSealTemperature, 4, kMask, 10142},
    {kCalculatedValues, 3, kLabel, 30500},
    {kUserFields, 3, kLabel, 16000},
    {kProtocolParameters, 3, kLabel, 16200},
    {kProtocolParameters, 4, kStoreTextValue, 15301},
    {kProtocolParameters, 8, kLabel, 16300},
    {kProtocolParameters, 9, kLabel, 16301},
    {kProtocolParameters, 19, kLabel, 16302},
    {kProtocolParameters, 20, kLabel, 16303},
    {kProtocolParameters, 30, kLabel, 16304},
    {kProtocolParameters, 40, kLabel, 16305},
    {kProtocolParameters, 41, kLabel, 16307}, {kProtocolParameters, 41, kFormat, 10100},
    {kProtocolParameters, 41, kMask, 10120},
    {kProtocolParameters, 50, kLabel, 16306},
    {kProtocolParameters, 21, kLabel, 16308},
};
// clang-format on
static_assert(std::size(kTable) == 79);

}  // namespace

bool CKeloStoreManagerDevice::GetTable(const KeloStoreManagerEntry** entries, int* count) {
  if (entries != nullptr) *entries = kTable;
  if (count != nullptr) *count = static_cast<int>(std::size(kTable));
  return true;
}

}  // namespace kelo::devices
