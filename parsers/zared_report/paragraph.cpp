#include "parsers/zared_report/paragraph.h"

#include <string>
#include <vector>

namespace kelo::parsers::zared_report {

void CParagraphContent::AdoptTokens(CParagraphContent& child) {
  std::vector<CTokenPtr> tokens;
  for (CTokenPtr token = child.PopToken(); token; token = child.PopToken()) tokens.push_back(std::move(token));
  for (const CTokenPtr& token : tokens) {
    child.QueueToken(token.Get());
    QueueToken(token.Get());
  }
}

CComVariant ReadValue(const CStringEnumMap* codes, const CValuesMap* map, long code, long first, long second,
                      long third) {
  if (codes == nullptr || map == nullptr) return {};
  const std::string path = codes->GetText(code, first, second, third);
  if (path.empty()) return {};
  return map->Lookup(path.c_str());
}

void ConsumeValue(const CStringEnumMap* codes, CValuesMap* map, long code, long first, long second, long third) {
  if (codes == nullptr || map == nullptr) return;
  const std::string path = codes->GetText(code, first, second, third);
  if (!path.empty()) map->Remove(path.c_str());
}

}  // namespace kelo::parsers::zared_report
