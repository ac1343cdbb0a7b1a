#include "parsers/zared_xkm/family_868x/lines_zared_868x.h"

#include <string>

#include "parsers/framework/token_value.h"
#include "parsers/zared_report/formater_zared_868x.h"
#include "parsers/zared_xkm/family_868x/data_set_paths_868x.h"
#include "parsers/zared_xkm/family_868x/values_zared_868x.h"
#include "parsers/zared_xkm/parser_strings.h"
#include "parsers/zared_xkm/xkm_values.h"
#include "platform/text/code_page.h"

namespace kelo::parsers::zared_xkm {
namespace {

using namespace kelo::parsers::zared_report;  // NOLINT: the layout flags

}  // namespace

void WriteIdentity(const CycleValues& values, unsigned separator, CTokenHelper& out) {
  const CComVariant fab = Lookup(values.ident, kIdentPath + "DeviceIdentLabel|FabNumber");
  out.EmitValue(CTokenValueDate(values.start.m_dt, tvkDateTimeStart));
  out.EmitValue(CTokenValueDeviceId(Trimmed(AsText(fab)).c_str(), CP_THREAD_ACP));
  CFormaterZared868x identity;
  identity.AddItem(DateValue(values.start), LF_NEW_LINE | LF_DATE);
  identity.AddItem(Lookup(values.ident, kIdentPath + "DeviceIdentLabel|TechType"), separator);
  identity.AddItem(fab, separator);
  identity.WriteLines(out);
}

void WriteProgram(const CycleValues& values, CTokenHelper& out) {
  const CComVariant program = Lookup(values.cycle, kCyclePath + "Program|Text");
  out.EmitValue(CTokenValueProgramName(Trimmed(AsText(program)).c_str(), CP_THREAD_ACP));
  CFormaterZared868x started;
  started.AddItem(DateValue(values.start), LF_NEW_LINE | LF_TIME);
  started.AddItem(CComVariant(Text(kIdsStart).c_str()), LF_SEP1);
  started.AddItem(program, LF_SEP1);
  started.WriteLines(out);
}

void WriteBatch(const CycleValues& values, CTokenHelper& out) {
  const CComVariant id = Lookup(values.cycle, kCyclePath + "Id");
  out.EmitValue(CTokenValueCycleCounter(Trimmed(AsText(id)).c_str()));
  CFormaterZared868x batch;
  batch.AddItem(CComVariant(Text(kIdsBatch).c_str()), LF_NEW_LINE | LF_COLON);
  batch.AddItem(id, LF_SEP1);
  batch.WriteLines(out);
}

void WriteEnd(const CycleValues& values, CTokenHelper& out) {
  out.EmitValue(CTokenValueDate(values.end.m_dt, tvkDateTimeEnd));
  CFormaterZared868x end;
  end.AddItem(DateValue(values.end), LF_NEW_LINE | LF_TIME);
  end.AddItem(CComVariant(Text(kIdsEnd).c_str()), LF_SEP1);
  end.WriteLines(out);
}

void WriteResultLines(const CValuesMap* cycle, std::span<const ResultLine> results, unsigned indent,
                      CTokenHelper& out) {
  for (const ResultLine& result : results) {
    const CComVariant value = Lookup(cycle, kCyclePath + result.path);
    if (IsMissing(value)) continue;
    CFormaterZared868x lines;
    lines.AddItem(CComVariant(Text(result.label).c_str()), LF_NEW_LINE | indent | LF_COLON);
    lines.AddItem(value, LF_SEP1 | LF_OPTIONAL);
    lines.WriteLines(out);
  }
}

}  // namespace kelo::parsers::zared_xkm
