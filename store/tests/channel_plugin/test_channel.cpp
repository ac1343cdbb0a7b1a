// A channel for the tests of the store model's channel access. It tells
// what it was given: GetName answers the path it was opened with, GetCount
// the number of children of the record it was bound to, and each
// GetValueText call numbers itself in the time text, so a test sees how
// often the store asked. A negative index fails without writing texts.
// The same component is registered a second time outside the channel
// category, as any class a foreign record file might name.
#include <iterator>
#include <string>

#include "platform/com/module.h"
#include "platform/oleaut/bstr.h"
#include "platform/contracts/storage_interfaces.h"
#include "platform/contracts/channel_interfaces.h"
#include "platform/contracts/component_categories.h"
#include "store/tests/channel_plugin/test_channel.h"

namespace {

using kelo::channels::CATID_KeloChannel;
using kelo::channels::IChannel;
using kelo::storage::IKeloStorage;

BSTR NewText(const std::string& text) {
  std::u16string wide(text.begin(), text.end());
  return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

class CComStoreTestChannel : public ComObject<IChannel> {
 public:
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }

  HRESULT put_Options(LONG options) override {
    options_ = options;
    return S_OK;
  }
  HRESULT get_Options(LONG* options) override {
    if (!options) return E_INVALIDARG;
    *options = options_;
    return S_OK;
  }
  HRESULT SetRecord(IDispatch* record) override {
    record_ = nullptr;
    path_.clear();
    if (!record) return E_FAIL;
    record->QueryInterface(IKeloStorage::kIid, reinterpret_cast<void**>(&record_));
    return record_ ? S_OK : E_FAIL;
  }
  HRESULT Open(BSTR path) override {
    if (!path) return E_INVALIDARG;
    path_.assign(path, SysStringLen(path));
    return S_OK;
  }
  HRESULT Reserved1(LONG) override { return E_NOTIMPL; }
  HRESULT GetCount(ULONG* count) override {
    if (!count) return E_INVALIDARG;
    if (!record_) return E_UNEXPECTED;
    return record_->GetChildCount(count);
  }
  HRESULT GetEndTime(ULONG*) override { return E_NOTIMPL; }
  HRESULT GetName(BSTR* name) override {
    if (!name) return E_INVALIDARG;
    *name = SysAllocStringLen(path_.data(), static_cast<UINT>(path_.size()));
    return *name ? S_OK : E_OUTOFMEMORY;
  }
  HRESULT GetUnit(BSTR*) override { return E_NOTIMPL; }
  HRESULT GetValue(VARIANT, double*, double*) override { return E_NOTIMPL; }
  HRESULT GetValueText(VARIANT index, BSTR* value, BSTR* time) override {
    if (!value || !time || index.vt != VT_I4) return E_INVALIDARG;
    ++calls_;
    if (index.lVal < 0) return E_FAIL;
    *value = NewText("value " + std::to_string(index.lVal));
    *time = NewText("call " + std::to_string(calls_));
    return S_OK;
  }

 private:
  CComPtr<IKeloStorage> record_;
  std::u16string path_;
  LONG options_ = 1024;
  int calls_ = 0;
};

constexpr CATID kChannelCategories[] = {CATID_KeloChannel};

constexpr kelo::com::ClassInfo kClasses[] = {
    {
        .clsid = CLSID_StoreTestChannel,
        .prog_id = "Kelo.Test.StoreChannel.1",
        .version_independent_prog_id = "Kelo.Test.StoreChannel",
        .description = "Kelo Test Store Channel Class",
        .categories = kChannelCategories,
        .category_count = std::size(kChannelCategories),
        .programmable = false,
        .create = kelo::com::CreateComponent<CComStoreTestChannel>,
    },
    {
        .clsid = CLSID_StoreTestOtherClass,
        .prog_id = "Kelo.Test.StoreOtherClass.1",
        .version_independent_prog_id = "Kelo.Test.StoreOtherClass",
        .description = "Kelo Test Store Class Outside The Channels",
        .programmable = false,
        .create = kelo::com::CreateComponent<CComStoreTestChannel>,
    },
};

}  // namespace

KELO_DECLARE_MODULE(kClasses);
