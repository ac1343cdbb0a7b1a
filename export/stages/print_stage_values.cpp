#include "export/stages/print_stage_values.h"

#include "platform/corelib/storage_client/kelo_enumerator.h"
#include "export/layout/print_process.h"
#include "export/layout/print_result.h"
#include "export/stages/cell_style.h"
#include "export/stages/channel_factory.h"
#include "export/stages/print_resources.h"
#include "export/stages/record_sections.h"
#include "platform/atl/ccombstr.h"
#include "platform/atl/ccomvariant.h"

namespace kelo::layout {

using kelo::channels::IChannel;
using kelo::storage::sofNoCreate;
using kelo::corelib::CKeloStorage;
using kelo::corelib::CKeloStorageEnumerator;
using kelo::corelib::CManagedObjectPtr;

namespace {

constexpr ULONG kChannelClassId = 4;

}  // namespace

bool CPrintStageValues::Attach(CPrintProcess* process) {
  if (!CPrintStageColumnBlocks::Attach(process)) return false;
  ansi_ = CAnsiTextConverter();
  const CKeloStorage& record = process->GetRecord();
  if (!record.IsValid()) return true;
  CKeloStorage sensors = record.GetStorage(JoinSectionPath(kSectionDevice, kSectionSensors).GetString());
  if (!sensors.IsValid()) return true;
  CKeloStorageEnumerator children(sensors.GetStorageEnumerator());
  for (CKeloStorage sensor = children.GetFirst(); sensor.IsValid(); sensor = children.GetNext()) {
    const CString class_text = sensor.GetProperty(kChannelClassId, sofNoCreate).Build();
    CComPtr<IChannel> channel = CreateRecordChannel(class_text, record, sensor);
    ULONG count = 0;
    if (channel && SUCCEEDED(channel->GetCount(&count)) && count != 0) channels_.push_back(channel);
  }
  return true;
}

LONG CPrintStageValues::PrintBody(CRenderDivWithTable* stage_table, CRenderTarget* target, ULONG page) {
  if (channels_.empty()) return kPrintSkipStage;
  ULONG count = 0;
  channels_.front()->GetCount(&count);
  return PrintBlocks(stage_table, target, page, count);
}

CManagedObjectPtr<CRenderDivWithTable> CPrintStageValues::BuildHeaderRow(CRenderTarget* target) {
  auto row = MakeTable(target, CellStyle().FitHeight());
  auto styles = MakeStyles(target, CellStyle()
                                       .Font(kFontContentBold)
                                       .FitWidth()
                                       .FitHeight()
                                       .Background(kColorLightGrey)
                                       .Align(kAlignCentre, kAlignCentre)
                                       .Pad(PaddingOf(GetProcess())));
  for (size_t i = 0; i < channels_.size(); ++i) {
    GetProcess()->Idle();
    CComBSTR unit;
    if (FAILED(channels_[i]->GetUnit(&unit))) continue;
    if (i == 0) {
      const CString caption = LoadPrintString(GetProcess(), time_caption_id_);
      row->SetLine(0, row->GetColumnCount(), MakeTextBox(caption.GetString(), styles), nullptr);
    }
    CString text;
    text.Format("%lu (", static_cast<unsigned long>(i + 1));
    text += unit.m_str;
    text += ")";
    row->SetLine(0, row->GetColumnCount(), MakeTextBox(text.GetString(), styles), nullptr);
  }
  return row;
}

CManagedObjectPtr<CRenderDivWithTable> CPrintStageValues::BuildBlockRow(CRenderTarget* target, ULONG n) {
  auto row = MakeTable(target, CellStyle().FitHeight());
  const LONG padding = PaddingOf(GetProcess());
  auto time_styles = MakeStyles(
      target, CellStyle().Font(kFontContent).FitWidth().FitHeight().Align(kAlignLeft, kAlignCentre).Pad(padding));
  auto value_styles = MakeStyles(
      target, CellStyle().Font(kFontContent).FitWidth().FitHeight().Align(kAlignRight, kAlignCentre).Pad(padding));
  CComVariant index(static_cast<LONG>(n));
  for (size_t i = 0; i < channels_.size(); ++i) {
    GetProcess()->Idle();
    CComBSTR value;
    CComBSTR time;
    if (FAILED(channels_[i]->GetValueText(index, &value, &time))) continue;
    if (i == 0) {
      row->SetLine(0, row->GetColumnCount(), MakeTextBox(ansi_.Convert(time.m_str).GetString(), time_styles),
                   nullptr);
    }
    row->SetLine(0, row->GetColumnCount(), MakeTextBox(ansi_.Convert(value.m_str).GetString(), value_styles),
                 nullptr);
  }
  return row;
}

}  // namespace kelo::layout
