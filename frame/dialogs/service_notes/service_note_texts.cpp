/*
 * Answers text lookups from one table of ids and English wording, which it hands to the shared
 * dialog-text functions, and splits format texts into entries at line feeds.
 */
#include "frame/dialogs/service_notes/service_note_texts.h"

#include <algorithm>
#include <iterator>

#include "kits/dialog_kit/dialog_texts.h"

namespace kelo::dialogs {
namespace {

// Sorted by id.
constexpr DialogText kTexts[] = {
    {8200, "(new service note)"},
    {14400, "Service notes"},
    {14410, "Service note to edit"},
    {14411, "Add..."},
    {14412, "Edit..."},
    {14413, "Delete"},
    {14414, "The service note could not be stored; the device keeps its notes as they were."},
    {14415, "Remind me"},
    {14416, "Do not remind me of these notes again"},
    {14417, "Due service notes"},
    {14421, "Name"},
    {14422, "Kind"},
    {14424, "Description"},
    {14425, "Result requested"},
    {14440, "Conditions"},
    {14460, "Condition"},
    {14461, "Interval"},
    {14463, "Value"},
    {14464, "Current value"},
    {14465, "Start value"},
    {14466, "Counter"},
};

// An entry added out of id order stops the build here instead of going unnoticed until run time.
static_assert(std::is_sorted(std::begin(kTexts), std::end(kTexts),
                             [](const DialogText& a, const DialogText& b) { return a.id < b.id; }));

}  // namespace

CString LoadServiceNoteText(UINT id) { return LoadDialogText(kTexts, id); }

std::vector<UINT> ServiceNoteTextIds() { return DialogTextIds(kTexts); }

// "0\n\n1" gives two entries, "0" and an empty one: adjacent line feeds keep their empty entry, so
// later entries hold their position, and the unended "1" is dropped.
std::vector<CString> FormatEntries(const CString& format) {
  std::vector<CString> entries;
  const std::string& text = format.str();
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    entries.emplace_back(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

}  // namespace kelo::dialogs
