// The texts every stream parser module writes into its records beside its
// own: the captions and formats of the process data and the time base (the
// modules carry the French build's texts, with English and German
// translations), and the stage names several modules share. A module joins
// the captions to its own table and registers its translations with the
// captions':
//
//   constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kOwnStrings);
//   KELO_STRING_TABLE(kTable.entries);
//   KELO_STREAM_TRANSLATIONS(kTable.entries, (kOwnEnglish), (kOwnGerman));
//
// A module whose table already holds the captions in these words passes
// that table.
#pragma once

#include <cstddef>

#include "parsers/framework/shared_translation.h"
#include "platform/com/module_resources.h"

namespace kelo::parsers::stream {

inline constexpr kelo::com::StringEntry kStreamCaptions[] = {
    {20100, u"Param\u00e8tres"},
    {20101, u"D\u00e9but"},
    {20102, u"Fin"},
    {20103, u"Dur\u00e9e"},
    {20104, u"Etat"},
    {20105, u"Programme"},
    {20106, u"R\u00e9sultat"},
    {20110, u"Num\u00e9ro de Charge."},
    {20201, u"%d.%m.%Y %H:%M:%S"},
    {20202, u"%d.%m.%Y %H:%M:%S"},
    {20203, u"%H:%M:%S"},
    {30101, u"Base de temps"},
    {30102, u"%S s"},
};

inline constexpr kelo::com::StringEntry kStreamCaptionsEnglish[] = {
    {20100, u"Parameters"}, {20101, u"Start"},    {20102, u"End"},
    {20103, u"Duration"},   {20104, u"State"},    {20105, u"Programme"},
    {20106, u"Result"},     {20110, u"Batch number"},
    {20201, u"%d/%m/%Y %H:%M:%S"}, {20202, u"%d/%m/%Y %H:%M:%S"},
    {30101, u"Time base"},
};
inline constexpr kelo::com::StringEntry kStreamCaptionsGerman[] = {
    {20100, u"Parameter"}, {20101, u"Beginn"},  {20102, u"Ende"},
    {20103, u"Dauer"},     {20104, u"Zustand"}, {20105, u"Programm"},
    {20106, u"Ergebnis"},  {20110, u"Chargennummer"},
    {30101, u"Zeitbasis"},
};

// The stage names of the modules that tell only whether a programme runs,
// and of those that tell the treatment before and after sterilisation too.
inline constexpr kelo::com::StringEntry kRunningStagesEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nUnknown"}};
inline constexpr kelo::com::StringEntry kRunningStagesGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nUnbekannt"}};
inline constexpr kelo::com::StringEntry kTreatmentStagesEnglish[] = {
    {1104, u"Unknown\nCycle completed\nCancelled\nProgramme running\nPre-treatment\nSterilisation\n"
           u"Post-treatment\nUnknown"}};
inline constexpr kelo::com::StringEntry kTreatmentStagesGerman[] = {
    {1104, u"Unbekannt\nZyklus beendet\nAbgebrochen\nProgramm l\u00e4uft\nVorbehandlung\nSterilisation\n"
           u"Nachbehandlung\nUnbekannt"}};

template <std::size_t N>
struct StringTable {
  kelo::com::StringEntry entries[N];
};

// The module's own texts, then the captions.
template <std::size_t N>
constexpr StringTable<N + std::size(kStreamCaptions)> WithStreamCaptions(const kelo::com::StringEntry (&own)[N]) {
  StringTable<N + std::size(kStreamCaptions)> table{};
  std::size_t i = 0;
  for (const kelo::com::StringEntry& entry : own) table.entries[i++] = entry;
  for (const kelo::com::StringEntry& entry : kStreamCaptions) table.entries[i++] = entry;
  return table;
}

}  // namespace kelo::parsers::stream

#define KELO_STREAM_TABLES_(...) __VA_ARGS__
// Registers the module's English and German translations: the tables in
// parentheses (its own words first), then the captions', each of the ids
// its built-in table `built_in` holds:
//   KELO_STREAM_TRANSLATIONS(kTable.entries, (kOwnEnglish, kRunningStagesEnglish),
//                            (kOwnGerman, kRunningStagesGerman));
#define KELO_STREAM_TRANSLATIONS(built_in, english, german)                                                    \
  KELO_PARSER_TRANSLATION_NAMED(kelo_stream_english_, ::kelo::com::kLanguageEnglish, built_in,                   \
                                KELO_STREAM_TABLES_ english, ::kelo::parsers::stream::kStreamCaptionsEnglish); \
  KELO_PARSER_TRANSLATION_NAMED(kelo_stream_german_, ::kelo::com::kLanguageGerman, built_in,                     \
                                KELO_STREAM_TABLES_ german, ::kelo::parsers::stream::kStreamCaptionsGerman)
