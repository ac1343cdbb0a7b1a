#include "parsers/zared_xkm/family_862x/device_state_862x.h"

#include <algorithm>

#include "parsers/zared_report/device_services.h"
#include "parsers/zared_report/paragraph.h"
#include "parsers/zared_xkm/family_862x/codes_862x.h"
#include "parsers/zared_xkm/family_862x/paragraphs_862x.h"
#include "parsers/zared_xkm/family_862x/strings_862x.h"
#include "parsers/zared_xkm/family_862x/token_assembly_zared_862x.h"
#include "parsers/zared_xkm/parser_strings.h"
#include "parsers/zared_xkm/xkm_values.h"

namespace kelo::parsers::zared_xkm::family_862x {
namespace {

// The statuses with a text of their own (its id is 6000 + the status).
constexpr long kNamedStatuses[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 31, 32, 33, 34, 35, 128, 145, 146, 255};

struct LoginRule {
  long data_set;
  long result;
  long own_result;      // the result with a text of its own
  unsigned own_text;
  unsigned refused_text;  // any other 4xx, with the result
};
constexpr LoginRule kLoginRules[] = {
    {kDeviceLoginHeaders, kDeviceLoginResult, 409, kIdsPairingActivation, kIdsPairingRefused},
    {kDeviceRegisterHeaders, kDeviceRegisterResult, 201, kIdsPairingActivation, kIdsRegisterRefused},
    {kUserLoginHeaders, kUserLoginResult, 409, kIdsUserBlocked, kIdsUserRefused},
};

CComVariant ReadOf(CTokenAssemblyZared862x& assembly, long data_set, long code) {
  return zared_report::ReadValue(&assembly.Codes(), assembly.Map(data_set), code);
}

}  // namespace

std::string RemainingTimeText(const std::string& text) {
  std::string out = text;
  out.erase(0, std::min(out.find_first_not_of("PT0H "), out.size()));
  while (!out.empty() && (out.back() == 'S' || out.back() == ' ')) out.pop_back();
  std::replace(out.begin(), out.end(), 'H', ':');
  std::replace(out.begin(), out.end(), 'M', ':');
  out.erase(0, std::min(out.find_first_not_of(": "), out.size()));
  return out;
}

void ShowState(CTokenAssemblyZared862x& assembly) {
  if (assembly.Map(kState) == nullptr) return;
  const long status = AsNumber(ReadOf(assembly, kState, kStatus));
  const bool named = std::find(std::begin(kNamedStatuses), std::end(kNamedStatuses), status) != std::end(kNamedStatuses);
  std::string message = named ? Text(kIdsStatusBase + static_cast<unsigned>(status)) : TextWithNumber(kIdsStatusBase, status);
  const std::string remaining = RemainingTimeText(AsText(ReadOf(assembly, kState, kRemainingTime)));
  if (!remaining.empty()) message = message.empty() ? remaining : message + " - " + remaining;
  zared_report::SetInformationMessage(assembly.Parser(), message.c_str());
}

void ShowLoginResult(CTokenAssemblyZared862x& assembly, long code) {
  for (const LoginRule& rule : kLoginRules) {
    if (rule.data_set != code) continue;
    if (assembly.Map(code) == nullptr) return;
    const long result = AsNumber(ReadOf(assembly, rule.data_set, rule.result));
    std::string alarm;
    if (result == rule.own_result) {
      alarm = Text(rule.own_text);
    } else if (result >= 400 && result <= 499) {
      alarm = TextWithNumber(rule.refused_text, result);
    }
    zared_report::SetInformationAlarm(assembly.Parser(), alarm.c_str());
    return;
  }
}

}  // namespace kelo::parsers::zared_xkm::family_862x
