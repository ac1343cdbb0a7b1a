#include "frame/dialogs/devices/model_line.h"

#include "frame/dialogs/devices/device_section_ids.h"
#include "store/kelo_store_device_connection.h"
#include "store/kelo_store_device_information.h"

namespace kelo::dialogs {

using kelo::store::CKeloStoreDeviceInformation;
using kelo::corelib::CKeloStorage;

using kelo::store::CKeloStore;
using kelo::store::CKeloStoreDeviceComponents;
namespace {

constexpr char kSeparator = '\n';
constexpr ULONG kPropTypeId = 4;

}  // namespace

CString ModelLine::Format() const {
  CString text = maker;
  for (const CString* field : {&module_class, &type_id, &type_name}) {
    text += kSeparator;
    text += *field;
  }
  return text;
}

bool ModelLine::Parse(const CString& text, ModelLine* line) {
  CString* fields[] = {&line->maker, &line->module_class, &line->type_id, &line->type_name};
  int start = 0;
  for (int i = 0; i < 4; ++i) {
    const int end = text.Find(kSeparator, start);
    if ((end < 0) != (i == 3)) return false;
    *fields[i] = end < 0 ? text.Mid(start) : text.Mid(start, end - start);
    start = end + 1;
  }
  return true;
}

bool ModelLine::FromModel(const CKeloStorage& model, ModelLine* line) {
  const CKeloStorage components = model.GetStorage(CKeloStoreDeviceComponents::GetClassId());
  const CKeloStorage information = model.GetStorage(CKeloStoreDeviceInformation::GetClassId());
  if (!components.IsValid() || !information.IsValid()) return false;
  const CKeloStoreDeviceInformation info(information);
  line->maker = info.GetCompany();
  if (line->maker.IsEmpty()) return false;
  line->module_class = CKeloStoreDeviceComponents(components).GetText();
  line->type_id = CKeloStore(model).GetPropertyText(kPropTypeId);
  line->type_name = info.GetType();
  return true;
}

bool IsModelOfMaker(const CString& text, const CString& maker) {
  ModelLine line;
  return ModelLine::Parse(text, &line) && line.maker == maker;
}

}  // namespace kelo::dialogs
