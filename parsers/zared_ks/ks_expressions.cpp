#include "parsers/zared_ks/ks_expressions.h"

#include <cstring>
#include <string_view>

#include "platform/text/code_page.h"

namespace kelo::parsers::zared_ks {

namespace {

constexpr const char16_t* kStartWords[] = {u"START", u"DEPART", u"AVVIO"};
constexpr const char16_t* kCycleWords[] = {
    u"Chargennummer", u"Cycle number", u"Número de carga", u"Nr de charge",
    u"Numero carico", u"Carga número", u"Batchnummer",
};
constexpr const char16_t* kAchievedWords[] = {
    u"Parameter erfüllt",
    u"Parameter erfuellt",
    u"Parameters achieved",
    u"Parámetro completo",
    u"Paramètres réunis",
    u"Parametri rispettati",
    u"Prozessparameter erfüllt",
    u"Prozessparameter erfuellt",
    u"Process parameters achieved",
    u"Parámetro de proceso alcanzado",
    u"Paramètres remplis",
    u"Parâmetros do processo cumpridos",
    u"Processparameter uppfylld",
};
constexpr const char16_t* kNotAchievedWords[] = {
    u"Parameter nicht erfüllt",
    u"Parameter nicht erfuellt",
    u"Parameters not achieved",
    u"Parámetro incompleto",
    u"Paramètres non réunis",
    u"Parametri non rispettati",
    u"Prozessparameter nicht erfüllt",
    u"Prozessparameter nicht erfuellt",
    u"Process parameters not achieved",
    u"Parámetros de proceso no alcanzados",
    u"Paramètres processus non remplis",
    u"Parametri processo non rispettati",
    u"Parâmetr. do programa não cumpridos",
    u"Processparametrar ej uppfyllda",
};
constexpr const char16_t* kFaultWords[] = {
    u"Fehler", u"Fault", u"Anomalía", u"Anomalie", u"Guasto/Errore", u"Erro", u"Fel",
};

constexpr std::string_view kSpecial = ".^$|()[]{}*+?\\";

void AppendWord(std::string& out, std::string_view word) {
  bool in_blanks = false;
  for (char c : word) {
    if (c == ' ') {
      if (!in_blanks) out += "\\s*";
      in_blanks = true;
      continue;
    }
    in_blanks = false;
    if (kSpecial.find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
}

std::string Group(std::span<const char16_t* const> words) { return "(?:" + BuildWordAlternation(words) + ")"; }

}  // namespace

std::string BuildWordAlternation(std::span<const char16_t* const> words) {
  std::string out;
  for (const char16_t* word : words) {
    if (!out.empty()) out += '|';
    AppendWord(out, kelo::text::FromUtf16(word, CP_ACP));
  }
  return out;
}

CKsExpressionTable::CKsExpressionTable() {
  // A mark matches only as a line of its own: a line that holds "#" or "$"
  // among its text is read as any other.
  // Dates and times need their digits: "..", a rule of points, is no date
  // and must not open a cycle.
  // A time after any label: \D* cannot overlap with the blanks around it,
  // so the search stays linear in the line.
  patterns_ = {
      "^\\s*#\\s*$",
      "^\\s*\\$\\s*$",
      "^\\s*(\\d+\\.\\d+\\.\\d+)(.*)$",
      "^\\s*(\\d*:\\d*:\\d*)\\s*" + Group(kStartWords) + "\\s*(.*)$",
      "^\\s*" + Group(kCycleWords) + "\\s*:\\s*\\d*-(\\d*).*$",
      "^\\s*(\\d*:\\d*:\\d*).*$",
      "^\\s*" + Group(kAchievedWords) + ".*$",
      "^\\s*" + Group(kNotAchievedWords) + ".*$",
      "^\\s*" + Group(kFaultWords) + "\\s*(.*)$",
      "^\\s*={20}.*$",
      "^\\D*(\\d+:\\d+:\\d+).*$",
      "^.*$",
  };
  constexpr int kIds[] = {kHashMark,    kDollarMark,      kDateLine,   kStartLine,   kCycleLine,        kTimeLine,
                          kAchievedLine, kNotAchievedLine, kFaultLine, kClosingRule, kLabelledTimeLine, kOtherLine};
  static_assert(std::size(kIds) == 12);
  rows_.reserve(patterns_.size());
  for (std::size_t i = 0; i < patterns_.size(); ++i) rows_.push_back({patterns_[i].c_str(), kIds[i]});
}

}  // namespace kelo::parsers::zared_ks
