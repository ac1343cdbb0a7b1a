#include "parsers/bandelin_trison/bandelin_expressions.h"

namespace kelo::parsers::bandelin {

namespace {

// UTF-8 bytes: the French accents and the Japanese labels.
constexpr kelo::parsers::regex::ExpressionRow kRows[] = {
    {"^\\s*read\\s*file\\s*log.*$", kReadLogLine},
    {"^\\s*#\\s*\\d+\\s*:\\s*.*$", kEntryLine},
    {"^\\s*data\\s*end.*$", kDataEndLine},
    {"^\\s*end\\s*of\\s*file.*$", kEndOfFileLine},
    {"^\\s*(?:S\\/N)\\s*:\\s*(.*)$", kSerialLine},
    {"^\\s*(?:Vorgang|Proceso|Process|Processo|Op\xC3\xA9ration|"
     "\xE3\x82\xAA\xE3\x83\x97\xE3\x82\xB7\xE3\x83\xA7\xE3\x83\xB3)\\s*:\\s*(.*)$",
     kProcessLine},
    {"^\\s*(?:Fehler|Error|Error|Errore|Erreur|\xE3\x82\xA8\xE3\x83\xA9\xE3\x83\xBC)\\s*:\\s*.*$", kErrorLine},
    {"^\\s*(?:Start|Inicio|Start|Start|Lancement|\xE9\x96\x8B\xE5\xA7\x8B)\\s*:\\s*([^/]*)/(.*)$", kStartLine},
    {"^\\s*(?:Ende|Final|End|Fine|Fin|\xE7\xB5\x82\xE4\xBA\x86)\\s*:\\s*(.*)$", kEndLine},
    {"^\\s*(?:SW)\\s*:\\s*.*$", kSoftwareLine},
    {"^\\s*(?:Prozess\\s*erfolgreich|Proceso\\s*exitoso|Process\\s*successful|Processo\\s*riuscito|"
     "Processus\\s*r\xC3\xA9ussi|\xE3\x83\x97\xE3\x83\xAD\xE3\x82\xBB\xE3\x82\xB9\xE6\x88\x90\xE5\x8A\x9F).*$",
     kSuccessLine},
    {"(.*)$", kOtherLine},
};

}  // namespace

std::span<const kelo::parsers::regex::ExpressionRow> Expressions() { return kRows; }

}  // namespace kelo::parsers::bandelin
