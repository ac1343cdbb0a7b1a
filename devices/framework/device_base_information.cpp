// The information section "0000.Information" and its describers.
#include "record_format/section_table.h"
#include "devices/framework/describe.h"
#include "devices/framework/device_base.h"
#include "contracts/device_ids.h"
#include "devices/framework/device_strings.h"

using namespace kelo::devices;
using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;

namespace {

constexpr ULONG kShown = spdDevice | spdRecord | spdPrint;

struct InfoRow {
  ULONG id;
  bool (CDeviceBase::*has)();
  bool (CDeviceBase::*describe)(const CKeloProperty&);
};

// The order in which the section is written.
const InfoRow kInfoRows[] = {
    {kInfoCaption, &CDeviceBase::HasInfo3, &CDeviceBase::DescribeInfo3},
    {kInfoCompany, &CDeviceBase::HasCompany, &CDeviceBase::DescribeCompany},
    {kInfoLocation, &CDeviceBase::HasInfo9, &CDeviceBase::DescribeInfo9},
    {kInfoDeviceId, &CDeviceBase::HasDeviceId, &CDeviceBase::DescribeDeviceId},
    {kInfoDeviceKind, &CDeviceBase::HasDeviceKind, &CDeviceBase::DescribeDeviceKind},
    {kInfoDateTime, &CDeviceBase::HasInfo11, &CDeviceBase::DescribeInfo11},
    {kInfoDeviceName, &CDeviceBase::HasDeviceName, &CDeviceBase::DescribeDeviceName},
    {kInfoType, &CDeviceBase::HasType, &CDeviceBase::DescribeType},
    {kInfoVariant, &CDeviceBase::HasInfo15, &CDeviceBase::DescribeInfo15},
    {kInfoCycleCounter, &CDeviceBase::HasCycleCounter, &CDeviceBase::DescribeCycleCounter},
    {kInfoActivated, &CDeviceBase::HasActivated, &CDeviceBase::DescribeActivated},
    {kInfoAlarm, &CDeviceBase::HasInfo16, &CDeviceBase::DescribeInfo16},
    {kInfoModelValue, &CDeviceBase::HasInfo17, &CDeviceBase::DescribeInfo17},
    {kInfoCategory, &CDeviceBase::HasCategory, &CDeviceBase::DescribeCategory},
    {kInfoKeloId, &CDeviceBase::HasKeloId, &CDeviceBase::DescribeKeloId},
    {kInfoWaitTime, &CDeviceBase::HasWaitTime, &CDeviceBase::DescribeWaitTime},
    {kInfoMessage, &CDeviceBase::HasMessage, &CDeviceBase::DescribeMessage},
};

}  // namespace

HRESULT CDeviceBase::WriteInformation(const CKeloStorage& storage) {
  CKeloStorage information =
      CreateSection(storage, SectionName(Section::Information), SectionClass(Section::Information));
  if (!information.IsValid()) return E_FAIL;
  for (const InfoRow& row : kInfoRows) {
    if (!(this->*row.has)()) continue;
    CKeloProperty property = information.CreateProperty(row.id);
    if (property.IsValid()) (this->*row.describe)(property);
  }
  return S_OK;
}

bool CDeviceBase::DescribeInfo3(const CKeloProperty& property) {
  Describe(property, {.display = spdTitle | spdDevice | spdRecord | spdPrint});
  return true;
}

bool CDeviceBase::DescribeCompany(const CKeloProperty& property) {
  Describe(property, {.display = spdDevice | spdPrint, .control = spcStatic, .type = sptText});
  return true;
}

bool CDeviceBase::DescribeInfo9(const CKeloProperty& property) {
  Describe(property, {.display = kShown, .control = spcEdit, .type = sptText});
  return true;
}

bool CDeviceBase::DescribeDeviceId(const CKeloProperty& property) {
  Describe(property, {.display = kShown, .control = spcEdit, .type = sptText, .ui = spuRequired | spuOnce});
  return true;
}

bool CDeviceBase::DescribeDeviceKind(const CKeloProperty& property) {
  Describe(property, {.display = spdInvisible, .control = spcStatic, .type = sptEnum, .flags = spfVolatile});
  return true;
}

bool CDeviceBase::DescribeInfo11(const CKeloProperty& property) {
  Describe(property, {.display = kShown, .control = spcStatic, .type = sptDateTime});
  return true;
}

bool CDeviceBase::DescribeDeviceName(const CKeloProperty& property) {
  Describe(property, {.display = kShown, .control = spcEdit, .type = sptText, .ui = spuClearing});
  return true;
}

bool CDeviceBase::DescribeType(const CKeloProperty& property) {
  Describe(property, {.display = kShown, .control = spcStatic, .type = sptText});
  return true;
}

bool CDeviceBase::DescribeCycleCounter(const CKeloProperty& property) {
  Describe(property, {.display = kShown, .control = spcStatic, .type = sptText, .ui = spuClearing});
  return true;
}

bool CDeviceBase::DescribeInfo16(const CKeloProperty& property) {
  Describe(property, {.display = spdDevice, .control = spcStatic, .type = sptText, .flags = spfVolatile});
  return true;
}

bool CDeviceBase::DescribeActivated(const CKeloProperty& property) {
  // The user switches devices off here; describing the section again must
  // not switch one back on, so only a missing value is set.
  CComVariant value = property.GetValue();
  if (value.vt == VT_EMPTY || value.vt == VT_NULL) property.SetValueULong(1, false, true);
  property.SetDefaultULong(1);
  Describe(property, {.name = IDS_INFO_ACTIVATED,
                      .display = spdDevice,
                      .control = spcCombo,
                      .type = sptEnum,
                      .format = IDS_INFO_ACTIVATED_LIST});
  return true;
}

bool CDeviceBase::DescribeLabelPrinting(const CKeloProperty& property) {
  property.SetValueBool(true, false, true);
  Describe(property, {.name = IDS_INFO_LABEL_PRINTING,
                      .display = spdDevice,
                      .control = spcBox,
                      .type = sptBoolean,
                      .format = IDS_INFO_LABEL_PRINTING_LIST});
  return true;
}

bool CDeviceBase::DescribeCategory(const CKeloProperty& property) {
  property.SetValueULong(m_nCategory, false, true);
  Describe(property, {.name = IDS_CATEGORY,
                      .display = kShown,
                      .control = spcStatic,
                      .type = sptEnum,
                      .format = IDS_CATEGORY_LIST});
  return true;
}

bool CDeviceBase::DescribeKeloId(const CKeloProperty& property) {
  Describe(property,
           {.name = IDS_INFO_KELO_ID, .display = kShown, .control = spcEdit, .type = sptText, .ui = spuClearing});
  return true;
}

bool CDeviceBase::DescribeWaitTime(const CKeloProperty& property) {
  Describe(property, {.name = IDS_INFO_WAIT_TIME,
                      .display = spdSurveillance | spdDevice | spdInvisible,
                      .control = spcEdit,
                      .type = sptNumber,
                      .format = IDS_FORMAT_INTEGER,
                      .mask = IDS_MASK_POSITIVE});
  return true;
}

bool CDeviceBase::DescribeMessage(const CKeloProperty& property) {
  Describe(property, {.name = IDS_INFO_MESSAGE,
                      .display = spdInvisible,
                      .control = spcStatic,
                      .type = sptText,
                      .flags = spfVolatile});
  return true;
}
