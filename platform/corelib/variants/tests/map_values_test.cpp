#include "platform/corelib/variants/map_values.h"

#include <gtest/gtest.h>

#include "platform/com/com_object.h"

namespace {

using kelo::corelib::CMapValues;
using kelo::corelib::CManagedObjectPtr;
using kelo::corelib::MakeManaged;

class FakeDispatch : public ComObject<IDispatch> {
 public:
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
    return E_NOTIMPL;
  }
};

TEST(MapValuesTest, KeysHoldOneValueAndMinusOneIsIgnored) {
  CManagedObjectPtr<CMapValues> map = MakeManaged<CMapValues>();
  map->SetString(-1, "ignored");
  EXPECT_FALSE(map->HasKey(-1));
  map->SetInt(3, 1);
  map->SetString(3, "second");
  CString text;
  EXPECT_TRUE(map->GetString(3, &text));
  EXPECT_STREQ(text, "second");
  EXPECT_TRUE(map->Remove(3));
  EXPECT_TRUE(map->Remove(3));
  EXPECT_FALSE(map->GetString(3, &text));
  EXPECT_STREQ(text, "second");  // untouched when absent
}

TEST(MapValuesTest, TypedValuesConvertOnRead) {
  CMapValues map;
  map.SetString(7, "12");
  EXPECT_EQ(map.GetInt(7, 42), 12);
  EXPECT_EQ(map.GetInt(8, 42), 42);
  map.SetString(9, "not a number");
  int number = -1;
  EXPECT_TRUE(map.GetInt(9, &number));  // present, but gives the neutral value
  EXPECT_EQ(number, 0);
  map.SetBool(1, true);
  map.SetByte(2, 200);
  map.SetFloat(4, 0.5f);
  map.SetDateTime(5, COleDateTime(2023, 5, 17, 0, 0, 0));
  bool flag = false;
  BYTE byte = 0;
  float real = 0;
  ULONG count = 0;
  COleDateTime date;
  EXPECT_TRUE(map.GetBool(1, &flag) && flag);
  EXPECT_TRUE(map.GetByte(2, &byte) && byte == 200);
  EXPECT_TRUE(map.GetFloat(4, &real) && real == 0.5f);
  EXPECT_TRUE(map.GetULong(2, &count) && count == 200);
  EXPECT_TRUE(map.GetDateTime(5, &date));
  EXPECT_EQ(date, COleDateTime(2023, 5, 17, 0, 0, 0));
}

TEST(MapValuesTest, ArraysAndBytes) {
  CMapValues map;
  map.SetString(1, "kept");
  map.SetStringArray(1, CStringArray());
  CString text;
  EXPECT_TRUE(map.GetString(1, &text));
  EXPECT_STREQ(text, "kept");
  CStringArray strings;
  strings.Add("a");
  strings.Add("b");
  map.SetStringArray(2, strings);
  CStringArray back;
  back.Add("stale");
  EXPECT_TRUE(map.GetStringArray(2, &back));
  EXPECT_EQ(back.GetSize(), 2);
  EXPECT_FALSE(map.GetStringArray(1, &back));  // a text, not an array
  EXPECT_EQ(back.GetSize(), 0);

  map.SetBytes(3, "abc", 0);
  EXPECT_TRUE(map.HasKey(3));
  text = "x";
  EXPECT_TRUE(map.GetString(3, &text));
  EXPECT_STREQ(text, "");
}

TEST(MapValuesTest, DispatchValuesHoldTheirOwnReference) {
  CComPtr<FakeDispatch> object = MakeComObject<FakeDispatch>();
  CMapValues map;
  map.SetDispatch(1, object);
  object->AddRef();
  EXPECT_EQ(object->Release(), 2u);  // ours and the map's
  CComVariant unknown(static_cast<IUnknown*>(object.Get()));
  map.SetVariant(2, unknown);
  IDispatch* out = nullptr;
  EXPECT_FALSE(map.GetDispatch(2, &out));
  EXPECT_EQ(out, nullptr);
  EXPECT_TRUE(map.GetDispatch(1, &out));
  EXPECT_EQ(out, object.Get());
  out->Release();
  map.RemoveAll();
  unknown.Clear();
  object->AddRef();
  EXPECT_EQ(object->Release(), 1u);
}

}  // namespace
