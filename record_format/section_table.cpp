#include "record_format/section_table.h"

namespace kelo::record_format {
namespace {

// clang-format off
constexpr SectionInfo kSections[] = {
    {"Devices",            "{677A97DA-AF03-4EAB-A596-CB4618F157EE}", "CKeloStoreDevices"},
    {"Device",             "{13A66127-23AF-4680-867E-3C06B57F0887}", "CKeloStoreDevice"},
    {"0000.Information",   "{AF0A57CA-27A6-431C-9437-1DC31DE6A4A6}", "CKeloStoreDeviceInformation"},
    {"Components",         "{F73D99DC-ED19-4FB7-BD97-7A096C3C7215}", "CKeloStoreDeviceComponents"},
    {"AddOns",             "{4D8F7E52-B868-4286-8044-0B25AE7FDB46}", nullptr},
    {"0020.ProcessData",   "{6F997261-A60A-482F-9245-E28D65718E72}", "CKeloStoreProcessData"},
    {"StreamData",         "{21092620-26D6-4FE9-BCBB-92D1959E5EB2}", "CKeloStoreReport"},
    {"StreamLog",          "{F8DF51BC-2166-4BEE-AB98-98E45EA2E88D}", nullptr},
    {"Stages",             "{ECD3EB02-1C7E-434D-ACF5-57056508DAF6}", "CKeloStoreStages"},
    {"Stage",              "{E66B7DB1-E1E8-4b8d-A389-EE1989BDA8D1}", "CKeloStoreStage"},
    {"Statistics",         "{4307E36A-A256-4023-8F09-D9D0E5698948}", "CKeloStoreStatistics"},
    {"Statistic",          "{DE241832-D3F4-4204-8A5B-734403C913EF}", "CKeloStoreStatistic"},
    {"0010Display",        "{21B37579-454D-4BFB-9857-B973BAF4B446}", nullptr},
    {"Chart",              "{82AEE761-34DB-4492-9364-F9F88BC2CF05}", nullptr},
    {"2000.Clearing",      "{C78ABE32-D173-4AC7-9B67-B9B4FD6F1E22}", "CKeloStoreClearing"},
    {"StreamSignature",    "{63475DDF-2124-4008-9424-CD4BA4AD9B55}", nullptr},
    {nullptr,              "{9F9703FC-BE65-4876-BC96-1B6E38B83508}", "CKeloStoreRecord"},
    {"Runtimes",           "{A3B69064-5016-4134-9979-CCA594BA398A}", "CKeloStoreRuntimes"},
    {nullptr,              "{0FB0B4B7-994E-4451-BADE-749A82AFE5A6}", "CKeloStoreRuntime"},
    {"Modules",            "{6888D69E-F57F-4269-B508-99B3E659B128}", "CKeloStoreModules"},
    {"Module",             "{EB377099-9C2B-46D4-B16C-87382CC9686E}", "CKeloStoreModule"},
    {nullptr,              "{861B3466-A13E-4180-BA53-71A4E055DC7B}", "CKeloStoreCounters"},
    {nullptr,              "{4235DF1F-5348-48FE-8073-DF9408DF41EC}", "CKeloStoreCounter"},
    {"Accessories",        "{CAA4FA01-C7AA-4417-9206-46A34419BE5A}", nullptr},
    {nullptr,              "{9BE0744D-166C-4A3B-8716-1F1547A0602C}", nullptr},
    {"Loads",              "{7856A719-7AB1-453D-BE8E-2FD1AFCD75A8}", nullptr},
    {nullptr,              "{52055AF0-97F5-44A0-BAE4-3A1C8BF98FAB}", nullptr},
    {"1000.Seal.Limits",   "{53EB178D-190F-44CE-853E-B14F5D79E71C}", nullptr},
    {"1001.Seal.Misc",     "{5FE35C27-EDA5-4FAC-9E08-52A7D2AFAE06}", nullptr},

    {"0200.Sensors",          "{18A2CDCC-5A9B-4773-8471-A7F061DD8735}", "CKeloStoreSensors"},
    {"Sensor",                "{7CFCA577-7341-48DF-8BAC-417B4310A6C4}", "CKeloStoreSensor"},
    {"0201.Evaluations",      "{CE0F3845-C839-446D-81F0-888771EB8E63}", nullptr},
    {"Evaluation",            "{F9CA069F-6397-41BD-B3F0-9AA3598CCDF1}", nullptr},
    {"0202.CalculatedValues", "{FDAC77BE-1A8A-4D03-99F5-FA0129B2C453}", "CKeloStoreCalculatedValues"},
    {"CalculatedValue",       "{FF3CEAED-759C-4B1A-83D8-1FB15AC88864}", "CKeloStoreCalculatedValue"},
    {"0203.Lines",            "{73A4B843-DC1F-47C1-B051-4FFE29B5C9C5}", nullptr},
    {"Line",                  "{7C3DF1C0-31B9-41CD-AD1D-724E5CC15415}", nullptr},
    {"0209.TimeLine",         "{D12743A6-D8D2-453B-B23D-46BF5ED737E5}", nullptr},

    {"1000.UserDefined",  "{14CD5392-E791-4E60-A1A4-5A16D5C1F879}", "CKeloStoreUserFields"},
    {"1001.RoutineTest",  "{3A9971DF-CFFD-4223-A669-8F5D0B0FCE27}", "CKeloStoreRoutineTest"},
    {nullptr,             "{4C137380-C675-4486-936B-4525ED73E59C}", "CKeloStoreFileRoutineTest"},
    {"RecordsTable",      "{6DD0BF7B-3617-49C5-A90D-FA2A0CAF9CD3}", "CKeloStoreTable"},
    {"3000.Output",       "{C83002A0-EB69-42B2-BDE0-B27C93170D33}", "CKeloStoreOutput"},
    {nullptr,             "{120B1AA3-2FFD-4968-A9F9-EE3B32DE7063}", "CKeloStoreOutputOptions"},
    {"OptionsHardcopy",   "{AFBDE6A3-320E-48D8-B0E0-60A1B490CC48}", "CKeloStoreOutputOptionsHardcopy"},
    {"OptionsPdf",        "{D570D00F-9E0F-480A-9283-80C59035BF40}", "CKeloStoreOutputOptionsPdf"},
    {"OptionsLabelPrint", "{CCD48A0F-2C8C-4356-9372-37FC850579DB}", "CKeloStoreOutputOptionsKeloLabel"},
    {"Signatory",         "{017E1E32-3721-4929-AB82-F2968881BE09}", "CKeloStoreSignatory"},
    {"Certificate",       "{7AF68254-51CD-446E-A430-2049DFEBC9EF}", "CKeloStoreCertificate"},
    {"Signature",         "{7B7C1299-3AEE-4945-A362-CFF7477140D5}", "CKeloStoreSignature"},
    {"Signature",         "{72116F8F-8C9E-4FF1-828D-9B97C48D8E75}", nullptr},
    {nullptr,             "{4BADBFD9-2663-46FF-AFFE-FB71A3980B05}", "CKeloStoreObject"},
    {nullptr,             "{00000000-0000-0000-0000-000000000000}", "CKeloStoreUnknown"},
};
// clang-format on

constexpr std::size_t kMeasurementFirst = static_cast<std::size_t>(Section::Sensors);
constexpr std::size_t kFurtherFirst = static_cast<std::size_t>(Section::UserFields);
static_assert(std::size(kSections) == static_cast<std::size_t>(Section::Count_));

}  // namespace

std::span<const SectionInfo> RecordSections() { return std::span(kSections, kMeasurementFirst); }

std::span<const SectionInfo> MeasurementSections() {
  return std::span(kSections + kMeasurementFirst, kFurtherFirst - kMeasurementFirst);
}

std::span<const SectionInfo> FurtherSections() {
  return std::span(kSections + kFurtherFirst, std::size(kSections) - kFurtherFirst);
}

const SectionInfo& GetSection(Section section) { return kSections[static_cast<std::size_t>(section)]; }

}  // namespace kelo::record_format
