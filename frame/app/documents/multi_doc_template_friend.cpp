/*
 * Ties each kind's resource id to its close bit in a constant table, and cuts single fields out of
 * the document string that the language bundle holds under that id. The string is fetched and cut
 * anew on each call.
 */
#include "frame/app/documents/multi_doc_template_friend.h"

#include <string>

#include "platform/text/code_page.h"
#include "frame/app/documents/document_templates.h"
#include "frame/app/kelo_app.h"
#include "frame/app/resource_library.h"

namespace kelo::app {
namespace {

constexpr CMultiDocTemplateFriend kTemplates[] = {
    {kTemplateDatabase, kCloseDatabase},       {kTemplateRecord, kCloseRecord},
    {kTemplateSettings, kCloseSettings},       {kTemplateRecords, kCloseRecords},
    {kTemplatePdfList, kClosePdfList},         {kTemplateUser, kCloseUser},
    {kTemplateScript, kCloseScript},           {kTemplateScriptList, kCloseScriptList},
    {kTemplateProtocol, kCloseProtocol},       {kTemplateValidator, kCloseValidator},
    {kTemplateRoutineTest, kCloseRoutineTest}, {kTemplateServiceNote, kCloseServiceNote},
    {kTemplateCalendar, kCloseCalendar},
};

}  // namespace

CString CMultiDocTemplateFriend::GetDocString(DocStringIndex index) const {
  const auto text = CResourceLibrary::GetInstance().GetString(resource_id_);
  if (!text) return CString();
  const std::string all = kelo::text::Utf16ToUtf8(*text);
  std::size_t begin = 0;
  // Each round steps past one line feed. In "A\nB\nC" index 2 moves begin from 0 to 2 to 4, at
  // "C"; index 3 finds no further line feed and answers empty.
  for (int i = 0; i < index; ++i) {
    begin = all.find('\n', begin);
    if (begin == std::string::npos) return CString();
    ++begin;
  }
  // The last field has no line feed behind it; the huge length that results makes substr take the
  // rest.
  CString field(all.substr(begin, all.find('\n', begin) - begin).c_str());
  // Branding follows the cut, so inserted names cannot shift the field borders.
  CKeloApp::ReplaceOem(field);
  return field;
}

std::span<const CMultiDocTemplateFriend> CMultiDocTemplateFriend::GetTemplates() { return kTemplates; }

const CMultiDocTemplateFriend* CMultiDocTemplateFriend::Find(UINT resource_id) {
  // The answer points into the static table, so it stays valid and must not be deleted.
  for (const CMultiDocTemplateFriend& tmpl : kTemplates)
    if (tmpl.GetResourceId() == resource_id) return &tmpl;
  return nullptr;
}

}  // namespace kelo::app
