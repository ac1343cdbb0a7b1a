#include "store/kelo_store_manager_kelo.h"

#include <iterator>

#include "record_format/section_table.h"
#include "store/kelo_store_service_note_conditions.h"
#include "store/kelo_store_service_notes.h"

namespace kelo::store {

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
      {CKeloStoreServiceNotes::GetClassId(), 3, STORE_TEXT_CAPTION, 14400},
      {CKeloStoreServiceNote::GetClassId(), 3, STORE_TEXT_CAPTION, 14420},
      {CKeloStoreServiceNote::GetClassId(), 4, STORE_TEXT_CAPTION, 14421},
      {CKeloStoreServiceNote::GetClassId(), 5, STORE_TEXT_CAPTION, 14422},
      {CKeloStoreServiceNote::GetClassId(), 5, STORE_TEXT_FORMAT, 14423},
      {CKeloStoreServiceNote::GetClassId(), 6, STORE_TEXT_CAPTION, 14424},
      {CKeloStoreServiceNote::GetClassId(), 7, STORE_TEXT_CAPTION, 14425},
      {CKeloStoreServiceNote::GetClassId(), 8, STORE_TEXT_CAPTION, 14426},
      {CKeloStoreServiceNoteConditions::GetClassId(), 3, STORE_TEXT_CAPTION, 14440},
      {CKeloStoreServiceNoteCondition::GetClassId(), 3, STORE_TEXT_CAPTION, 14460},
      {CKeloStoreServiceNoteCondition::GetClassId(), 4, STORE_TEXT_CAPTION, 14461},
      {CKeloStoreServiceNoteCondition::GetClassId(), 4, STORE_TEXT_FORMAT, 14462},
      {CKeloStoreServiceNoteCondition::GetClassId(), 5, STORE_TEXT_CAPTION, 14463},
      {CKeloStoreServiceNoteCondition::GetClassId(), 6, STORE_TEXT_CAPTION, 14465},
      {CKeloStoreServiceNoteCondition::GetClassId(), 7, STORE_TEXT_CAPTION, 14464},
      {CKeloStoreServiceNoteCondition::GetClassId(), 9, STORE_TEXT_CAPTION, 14421},
      {SectionClass(Section::UserFields), 3, STORE_TEXT_CAPTION, 16000},
      {SectionClass(Section::RoutineTest), 3, STORE_TEXT_CAPTION, 16100},
  };
  // clang-format on
  if (entries != nullptr) *entries = kTable;
  if (count != nullptr) *count = static_cast<int>(std::size(kTable));
  return true;
}

}  // namespace kelo::store
