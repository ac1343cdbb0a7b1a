// What the store tests share: roots in memory and on disk from the storage
// plug-in of the build registry, a store manager with texts for every class
// under test, and a sink that counts a node's change events.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/com/connection_point.h"
#include "platform/oleaut/dispatch.h"
#include "platform/sys/testing/temp_folder.h"
#include "record_format/section_table.h"
#include "store/kelo_store_manager.h"
#include "store/storage_client.h"

namespace kelo::store::test {

using kelo::record_format::Section;
using kelo::record_format::SectionClass;
using kelo::record_format::SectionName;

// Ids of the texts the test program carries (see store_base_test.cpp).
enum TestText : UINT {
  kCaptionText = 100,
  kFormatText = 101,
  kRightText = 102,
};

// A fresh path in a folder of this test program's own, removed when it ends.
inline std::string TempPath(const std::string& name) {
  static std::atomic<int> counter{0};
  static const kelo::sys::testing::TempFolder folder("store_tests");
  return (folder / (std::to_string(++counter) + "_" + name)).string();
}

inline kelo::corelib::CKeloStorage NewMemoryRoot() { return kelo::corelib::CKeloStorage::CreateTemporary(kelo::storage::smfSingleWriter); }

// Texts for every (class, id) the store classes under test look up.
class TestStoreManager : public CKeloStoreManager {
 public:
  bool GetTable(const KeloStoreManagerEntry** entries, int* count) override {
    static const KeloStoreManagerEntry kTable[] = {
        {SectionClass(Section::Clearing), -1, STORE_TEXT_CAPTION, kCaptionText},
        {SectionClass(Section::Clearing), -1, STORE_TEXT_FORMAT, kFormatText},
        {SectionClass(Section::Certificate), -1, STORE_TEXT_CAPTION, kCaptionText},
        {SectionClass(Section::Certificate), -1, STORE_TEXT_FORMAT, kFormatText},
        {SectionClass(Section::UserFields), 3, STORE_TEXT_CAPTION, kCaptionText},
        {SectionClass(Section::RoutineTest), 3, STORE_TEXT_CAPTION, kCaptionText},
        {SectionClass(Section::Output), 3, STORE_TEXT_CAPTION, kCaptionText},
        {SectionClass(Section::OutputOptionsHardcopy), -1, STORE_TEXT_CAPTION, kCaptionText},
        {SectionClass(Section::OutputOptionsHardcopy), -1, STORE_TEXT_FORMAT, kFormatText},
        {SectionClass(Section::OutputOptionsPdf), -1, STORE_TEXT_CAPTION, kCaptionText},
        {SectionClass(Section::OutputOptionsPdf), -1, STORE_TEXT_FORMAT, kFormatText},
        {SectionClass(Section::OutputOptionsLabel), -1, STORE_TEXT_ANY, kCaptionText},
        {"Rlqthb14FmybutonOlsqn3c1Ff", 3, STORE_TEXT_CAPTION, kCaptionText},
        {"Rlqthb14FmybutonOlsqn3c1Ff", -1, STORE_TEXT_CAPTION, kRightText},
        {"Rlqthb14FmybutonOlsqn3c1Ff", -1, STORE_TEXT_FORMAT, kFormatText},
    };
    *entries = kTable;
    *count = static_cast<int>(std::size(kTable));
    return true;
  }
};

// Installs a manager as the module's for the life of the object.
class ScopedStoreManager {
 public:
  explicit ScopedStoreManager(CKeloStoreManager* manager) {
    ReleaseModuleStoreManager();
    InstallModuleStoreManager(manager);
  }
  ~ScopedStoreManager() { ReleaseModuleStoreManager(); }
};

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(root_.IsValid()); }

  ScopedStoreManager manager_{new TestStoreManager};
  kelo::corelib::CKeloStorage root_ = NewMemoryRoot();
};

// Counts the change events of one node by type.
class ChangeCounter final : public ComObject<IDispatch> {
 public:
  HRESULT GetTypeInfoCount(UINT* n) override {
    *n = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    // Arguments arrive last first: child, type, storage.
    if (params != nullptr && params->cArgs == 3) types_.push_back(params->rgvarg[1].lVal);
    return S_OK;
  }

  bool Advise(const kelo::corelib::CKeloStorage& node) {
    CComPtr<IConnectionPointContainer> container;
    node.GetInterface()->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&container));
    if (!container || FAILED(container->FindConnectionPoint(kelo::storage::DIID__IKeloStorageEvents, &point_))) return false;
    return SUCCEEDED(point_->Advise(static_cast<IDispatch*>(this), &cookie_));
  }
  void Unadvise() {
    if (point_) point_->Unadvise(cookie_);
    point_ = nullptr;
  }
  int Count(LONG type) const { return static_cast<int>(std::count(types_.begin(), types_.end(), type)); }
  std::size_t Total() const { return types_.size(); }

 protected:
  void* QueryInterfaceExtra(REFIID riid) override {
    return riid == kelo::storage::DIID__IKeloStorageEvents ? static_cast<IDispatch*>(this) : nullptr;
  }

 private:
  std::vector<LONG> types_;
  CComPtr<IConnectionPoint> point_;
  DWORD cookie_ = 0;
};

// Connects a counter to a node for the life of the object.
class ScopedChangeCounter {
 public:
  explicit ScopedChangeCounter(const kelo::corelib::CKeloStorage& node) : counter_(MakeComObject<ChangeCounter>()) {
    advised_ = counter_->Advise(node);
  }
  ~ScopedChangeCounter() { counter_->Unadvise(); }
  bool advised() const { return advised_; }
  ChangeCounter* operator->() const { return counter_.Get(); }

 private:
  CComPtr<ChangeCounter> counter_;
  bool advised_ = false;
};

}  // namespace kelo::store::test
