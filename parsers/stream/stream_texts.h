// The texts every stream parser module writes into its records beside its
// own: the captions and formats of the process data and the time base (the
// modules carry the French build's texts, with English and German
// translations). A module joins them to its own table and registers the
// translations of those it does not word itself:
//
//   constexpr auto kTable = kelo::parsers::stream::WithStreamCaptions(kOwnStrings);
//   KELO_STRING_TABLE(kTable.entries);
//   KELO_STREAM_CAPTION_TRANSLATIONS(kOwnStrings);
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

// Registers the captions' translations the module does not word itself.
#define KELO_STREAM_CAPTION_TRANSLATIONS(own)                                                                    \
  static constexpr auto kelo_stream_captions_english_ =                                                              \
      ::kelo::parsers::SharedTranslation(::kelo::parsers::stream::kStreamCaptionsEnglish, own);               \
  static ::kelo::com::detail::TranslationRegistrar kelo_stream_captions_english_table_{                              \
      ::kelo::com::kLanguageEnglish, kelo_stream_captions_english_.entries.data(), kelo_stream_captions_english_.count}; \
  static constexpr auto kelo_stream_captions_german_ =                                                               \
      ::kelo::parsers::SharedTranslation(::kelo::parsers::stream::kStreamCaptionsGerman, own);                \
  static ::kelo::com::detail::TranslationRegistrar kelo_stream_captions_german_table_{                               \
      ::kelo::com::kLanguageGerman, kelo_stream_captions_german_.entries.data(), kelo_stream_captions_german_.count}
