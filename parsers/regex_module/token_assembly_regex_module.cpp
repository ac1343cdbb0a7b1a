/*
 * Fills the regex assembly from a table of rows and keeps a text of each row that is refused, to
 * be reported once a log is there. It also queues single values read from printed text.
 */
#include "parsers/regex_module/token_assembly_regex_module.h"

#include "parsers/framework/parser_limits.h"
#include "parsers/regex_module/token_value_text_as.h"

namespace kelo::parsers {

using kelo::parsers::CTokenAssemblyRegEx;

bool CTokenAssemblyRegExModule::AddExpressions(std::span<const kelo::parsers::regex::ExpressionRow> rows) {
  bool all = true;
  for (const auto& row : rows) {
    if (AddExpression(row.pattern, row.token_id, row.syntax_flags)) continue;
    all = false;
    // A null pattern is replaced because appending a null pointer to a string is undefined.
    rejected_.push_back(std::to_string(row.token_id) + ": " + (row.pattern != nullptr ? row.pattern : "(none)"));
  }
  ReportRejected();
  return all;
}

void CTokenAssemblyRegExModule::SetLog(kelo::parsers::CParserLog* log) {
  CTokenAssemblyRegEx::SetLog(log);
  ReportRejected();
}

void CTokenAssemblyRegExModule::ReportRejected() {
  kelo::parsers::CParserLog* log = GetLog();
  // Both AddExpressions and SetLog end here, so the rows and the log may arrive in either order.
  if (log == nullptr || rejected_.empty()) return;
  std::string text = "expressions that do not compile are left out of the table:";
  for (const std::string& row : rejected_) text += "\n  " + row;
  log->ReportOnce(kelo::parsers::ParserLimit::kRejectedExpression, text);
}

bool CTokenAssemblyRegExModule::EmitTextAs(int kind, const char* text, VARTYPE type, unsigned flags, LCID locale) {
  CTokenValueTextAs value(kind, text, type, flags, locale);
  if (value.IsRefused()) return false;
  EmitValue(value);
  return true;
}

}  // namespace kelo::parsers
