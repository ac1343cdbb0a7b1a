// The rows of a node's properties in one call (IKeloPropertyRows).
#include <array>
#include <vector>

#include "platform/com/guard.h"
#include "platform/com/task_memory.h"
#include "platform/oleaut/variant.h"
#include "platform/stg/prop_variant.h"
#include "storage/generic/com_kelo_property.h"
#include "storage/generic/com_kelo_storage.h"
#include "storage/generic/property_values.h"
#include "platform/contracts/storage_ids.h"

namespace kelo::storage {

using kelo::corelib::IKeloPropertyRowSink;

namespace {

using kelo::com::Guard;

// The enumerator's ids are fetched this many at a time.
constexpr ULONG kIdBatch = 64;

// One attribute of the properties without an object, as read from its set;
// an entry stays VT_EMPTY where the property object's read would fail.
class AttributeColumn {
 public:
  AttributeColumn() = default;
  AttributeColumn(const AttributeColumn&) = delete;
  AttributeColumn& operator=(const AttributeColumn&) = delete;
  ~AttributeColumn() {
    for (PROPVARIANT& value : values_) PropVariantClear(&value);
  }

  // One read for all ids; should it fail, one for each, as a property object
  // reads, so that a failure costs only its own property.
  void Read(IPropertyStorage* set, const std::vector<PROPSPEC>& specs) {
    values_.resize(specs.size());
    for (PROPVARIANT& value : values_) PropVariantInit(&value);
    if (set == nullptr || specs.empty()) return;
    if (SUCCEEDED(set->ReadMultiple(static_cast<ULONG>(specs.size()), specs.data(), values_.data()))) return;
    for (std::size_t i = 0; i < specs.size(); ++i)
      if (FAILED(set->ReadMultiple(1, &specs[i], &values_[i]))) PropVariantInit(&values_[i]);
  }

  // A number as GetNumber answers it.
  ULONG Number(std::size_t i) const { return values_[i].vt == VT_UI4 ? values_[i].ulVal : 0; }

  // The value as GetValue answers it: a vector as an array, and nothing for
  // a type no VARIANT carries.
  void Value(std::size_t i, VARIANT* out) const {
    PropVariantInit(out);
    const PROPVARIANT& held = values_[i];
    if ((held.vt & VT_VECTOR) != 0) {
      if (FAILED(VectorToArray(held, out))) PropVariantInit(out);
    } else if (kelo::oleaut::IsVariantType(held.vt) && FAILED(PropVariantCopy(out, &held))) {
      PropVariantInit(out);
    }
  }

 private:
  std::vector<PROPVARIANT> values_;
};

// The three attributes a row holds, of the properties without an object.
struct UnheldColumns {
  void Read(CComKeloStorage& node, const std::vector<PROPSPEC>& specs) {
    const std::array<std::pair<Attribute, AttributeColumn*>, 3> wanted = {
        {{Attribute::kFlags, &flags}, {Attribute::kDisplay, &display}, {Attribute::kValue, &value}}};
    for (const auto& [attribute, column] : wanted) {
      CComPtr<IPropertyStorage> set;
      if (!specs.empty() && !node.OpenPropertySet(AttributeFmtid(attribute), sofNone, set, false)) set = nullptr;
      column->Read(set.Get(), specs);
    }
  }

  AttributeColumn flags;
  AttributeColumn display;
  AttributeColumn value;
};

}  // namespace

HRESULT CComKeloStorage::ListedPropertyIds(std::vector<PROPID>& ids) {
  // As GetPropertyEnumerator: the named properties once any has a name.
  CComPtr<IPropertyStorage> set;
  if (!OpenPropertySet(AttributeFmtid(Attribute::kName), sofNone, set, false) &&
      !OpenPropertySet(AttributeFmtid(Attribute::kValue), sofNone, set, false))
    return E_FAIL;
  CComPtr<IEnumSTATPROPSTG> listed;
  if (FAILED(set->Enum(&listed)) || !listed) return E_FAIL;
  std::array<STATPROPSTG, kIdBatch> batch{};
  for (;;) {
    ULONG fetched = 0;
    const HRESULT hr = listed->Next(kIdBatch, batch.data(), &fetched);
    if (FAILED(hr)) return hr;
    for (ULONG i = 0; i < fetched && i < kIdBatch; ++i) {
      CoTaskMemFree(batch[i].lpwstrName);
      ids.push_back(batch[i].propid);
    }
    if (hr != S_OK || fetched < kIdBatch) return S_OK;
  }
}

HRESULT CComKeloStorage::ReadPropertyRows(IKeloPropertyRowSink* sink) {
  if (!sink) return E_INVALIDARG;
  return Guard([&]() -> HRESULT {
    std::vector<PROPID> ids;
    std::vector<CComPtr<CComKeloProperty>> objects;
    std::vector<PROPSPEC> unheld;
    UnheldColumns columns;
    {
      kelo::RecursiveMutexLock lock(lock_);
      if (HRESULT hr = ListedPropertyIds(ids); FAILED(hr)) return hr;
      objects.resize(ids.size());
      for (std::size_t i = 0; i < ids.size(); ++i) {
        if (CComKeloProperty* held = properties_.Find(ids[i])) {
          objects[i] = held;
          continue;
        }
        PROPSPEC spec{};
        spec.ulKind = PRSPEC_PROPID;
        spec.propid = ids[i];
        unheld.push_back(spec);
      }
      columns.Read(*this, unheld);
    }
    // The objects take their own lock before the node's: asked after the
    // node's lock is let go.
    std::size_t next_unheld = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      HRESULT hr = S_OK;
      if (objects[i]) {
        hr = objects[i]->ReadRow(*sink);
      } else {
        const std::size_t u = next_unheld++;
        VARIANT value;
        columns.value.Value(u, &value);
        hr = sink->OnRow(ids[i], columns.flags.Number(u), columns.display.Number(u), value);
        VariantClear(&value);
      }
      if (FAILED(hr)) return hr;
    }
    return S_OK;
  });
}

}  // namespace kelo::storage
