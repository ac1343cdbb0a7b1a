#include "store/kelo_store_manager_kelo.h"

#include <iterator>

#include "record_format/section_table.h"

using kelo::record_format::Section;
using kelo::record_format::SectionClass;

bool CKeloStoreManagerKelo::GetTable(const KeloStoreManagerEntry** entries, int* count) {
  // clang-format off
  static const KeloStoreManagerEntry kTable[] = {
      {SectionClass(Section::Clearing), 3, STORE_TEXT_CAPTION, 9550},
      {SectionClass(Section::Clearing), 6, STORE_TEXT_CAPTION, 9551},
      {SectionClass(Section::Clearing), 7, STORE_TEXT_CAPTION, 9552},
      {SectionClass(Section::Clearing), 7, STORE_TEXT_FORMAT, 9553},
      {SectionClass(Section::Clearing), 8, STORE_TEXT_CAPTION, 9554},
      {SectionClass(Section::Clearing), 8, STORE_TEXT_FORMAT, 9555},
      {SectionClass(Section::Clearing), 9, STORE_TEXT_CAPTION, 9554},
      {SectionClass(Section::Clearing), 9, STORE_TEXT_FORMAT, 9555},
      {SectionClass(Section::OutputOptions), -1, STORE_TEXT_ANY, 57344},
      {SectionClass(Section::UserFields), 3, STORE_TEXT_CAPTION, 16000},
      {SectionClass(Section::RoutineTest), 3, STORE_TEXT_CAPTION, 16100},
  };
  // clang-format on
  if (entries != nullptr) *entries = kTable;
  if (count != nullptr) *count = static_cast<int>(std::size(kTable));
  return true;
}
