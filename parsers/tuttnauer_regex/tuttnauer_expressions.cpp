#include "parsers/tuttnauer_regex/tuttnauer_expressions.h"

namespace kelo::parsers::tuttnauer {

namespace {

// Windows-1252 text: \xB0 is the degree sign, the other escapes accented
// letters.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*(?:Seriennummer|Serienumber|Serial number|N\xB0 s\xE9rie|Serienummer|n\\. di serie|Sarjanumero|"
     "N\xFAmero s\xE9rie|Nr\\. de s\xE9rie|N\xB0serie)\\s*:\\s*(.*)$",
     kSerialLine},
    {"^\\s*(?:Programme|Programma|Programm|Programa|Program|Ohjelma)\\s*:\\s*(.*)$", kProgramLine},
    {"^\\s*(?:Chargennummer|Batch number|Batch No.|Num\xE9ro de charge|Chargenummer|Numero di carico|"
     "T\xE4ytt\xF6nro|Carga n\xB0\\.|Batchnummer|Last nummer|N\xB0 cargas)\\s*:\\s*(.*)$",
     kBatchLine},
    {"^\\s*(?:Anfang|Start|D\xE9""but|Inizio|Aloitus|In\xED""cio|Inicio)\\s*:\\s*(.*)$", kStartLine},
    {"^\\s*(?:Ende|Stopp|Stop|Fine|Fin|Einde|Slut|Lopetus|Fim)\\s*:\\s*(.*)$", kEndLine},
    {"^\\s*(?:Ergebnis|Resultaat|Resultat|Resultado|Result|R\xE9sultat|Esito|Tulos)\\s*:\\s*(.*)$", kResultLine},
    {"^\\s*(?:Fehlercode|Error code|Code anom\\.|Foutcode|Cod\\. errore|Fejlkode|Virhekoodi|Feilkode|"
     "C\xF3""digo erro|Felkod|C\xF3""d\\.anom\\.)\\s*:\\s*(F\\d*.*)$",
     kErrorCodeLine},
    {"^\\s*(?:Protokollende|End of report|Fin de protocole|Protocoleinde|Fine protocollo|Slut rapport|"
     "Protokollan loppu|Protokollslutt|Fim do protocolo|Protokollslut|Fin de protocolo).*$",
     kEndOfReportLine},
    {"^\\s*(?:Zared PS).*$", kHeaderLine},
    {"^={39}.*$", kRuleLine},
    {"(.*)$", kFreeLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::tuttnauer
