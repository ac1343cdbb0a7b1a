#include <climits>
#include <cstdio>
#include <cstdlib>

#include "platform/base/winerror.h"
#include "platform/com/class_store.h"
#include "platform/com/guid_text.h"
#include "platform/com/module.h"
#include "platform/registry/change_batch.h"
#include "platform/text/code_page.h"

namespace kelo::com {
namespace {

using detail::ClassStore;
using kelo::text::Utf8ToUtf16;

std::u16string Text(const char* s) { return s ? Utf8ToUtf16(s) : std::u16string(); }
bool Has(const char* s) { return s && *s; }

std::string RealModulePath(HINSTANCE module) {
  std::string path = ModulePath(module);
  if (path.empty()) return path;
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// Collects the first failure of a run of registry writes. The run is one
// batch: the hive is read and written once, and a run that fails leaves it
// as it was.
class Writer {
 public:
  void Text(const std::u16string& key, const std::u16string& name, const std::u16string& value) {
    Check(ClassStore::WriteText(key, name, value));
  }
  void Key(const std::u16string& key) { Check(ClassStore::CreateKey(key)); }
  void Delete(const std::u16string& key) { Check(ClassStore::DeleteTree(key)); }

  // Writes the run when every change succeeded.
  HRESULT Commit() {
    if (rc_ == ERROR_SUCCESS) Check(batch_.Commit());
    return rc_ == ERROR_SUCCESS ? S_OK : HRESULT_FROM_WIN32(static_cast<DWORD>(rc_));
  }

 private:
  void Check(LONG rc) {
    if (rc_ == ERROR_SUCCESS) rc_ = rc;
  }
  kelo::registry::ChangeBatch batch_;
  LONG rc_ = ERROR_SUCCESS;
};

void RegisterClass(Writer& w, const ClassInfo& c, const std::u16string& path) {
  const std::u16string clsid = GuidToString16(c.clsid);
  const std::u16string key = u"CLSID\\" + clsid;
  const std::u16string text = Text(c.description);
  w.Delete(key);  // replaced as a whole
  w.Text(key, u"", text);
  w.Text(key + u"\\InprocServer32", u"", path);
  if (Has(c.threading_model)) w.Text(key + u"\\InprocServer32", u"ThreadingModel", Text(c.threading_model));
  if (Has(c.prog_id)) w.Text(key + u"\\ProgID", u"", Text(c.prog_id));
  if (Has(c.version_independent_prog_id))
    w.Text(key + u"\\VersionIndependentProgID", u"", Text(c.version_independent_prog_id));
  if (c.programmable) w.Key(key + u"\\Programmable");
  if (c.type_library) w.Text(key + u"\\TypeLib", u"", GuidToString16(*c.type_library));
  for (std::size_t i = 0; i < c.category_count; ++i)
    w.Key(key + u"\\Implemented Categories\\" + GuidToString16(c.categories[i]));

  if (Has(c.prog_id)) {
    const std::u16string progid = Text(c.prog_id);
    w.Delete(progid);
    w.Text(progid, u"", text);
    w.Text(progid + u"\\CLSID", u"", clsid);
  }
  if (Has(c.version_independent_prog_id)) {
    const std::u16string vi = Text(c.version_independent_prog_id);
    w.Delete(vi);
    w.Text(vi, u"", text);
    w.Text(vi + u"\\CLSID", u"", clsid);
    if (Has(c.prog_id)) w.Text(vi + u"\\CurVer", u"", Text(c.prog_id));
  }
}

void RegisterCategory(Writer& w, const CategoryInfo& cat) {
  char locale[16];
  std::snprintf(locale, sizeof locale, "%x", static_cast<unsigned>(cat.locale));
  w.Text(u"Component Categories\\" + GuidToString16(cat.catid), Utf8ToUtf16(locale), Text(cat.description));
}

// A ProgID key is removed only while it still names this class: another
// module may have taken the name over since.
void RemoveProgId(Writer& w, const char* progid, const std::u16string& clsid) {
  if (!Has(progid)) return;
  const std::u16string key = Text(progid);
  auto named = ClassStore::ReadText(key + u"\\CLSID");
  if (!named || ParseGuid(*named) == ParseGuid(clsid)) w.Delete(key);
}

}  // namespace

HRESULT RegisterClassTable(const ClassTable& table, HINSTANCE module) {
  return Guard([&] {
    const std::string path = RealModulePath(module);
    if (path.empty()) return E_UNEXPECTED;
    Writer w;
    for (std::size_t i = 0; i < table.category_count; ++i) RegisterCategory(w, table.categories[i]);
    for (std::size_t i = 0; i < table.class_count; ++i) RegisterClass(w, table.classes[i], Utf8ToUtf16(path));
    return w.Commit();
  });
}

HRESULT UnregisterClassTable(const ClassTable& table, HINSTANCE) {
  return Guard([&] {
    Writer w;
    for (std::size_t i = 0; i < table.class_count; ++i) {
      const ClassInfo& c = table.classes[i];
      const std::u16string clsid = GuidToString16(c.clsid);
      RemoveProgId(w, c.prog_id, clsid);
      RemoveProgId(w, c.version_independent_prog_id, clsid);
      w.Delete(u"CLSID\\" + clsid);
    }
    return w.Commit();
  });
}

}  // namespace kelo::com
