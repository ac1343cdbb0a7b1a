// The dispatch faces: scripts and other components reach the objects by
// DISPID, with the last out argument as the call's result.
#include <algorithm>
#include <vector>

#include "storage/generic/tests/storage_test_support.h"

namespace kelo::storage::test {
namespace {

HRESULT Call(IDispatch* object, DISPID id, std::vector<VARIANT> args, VARIANT* result) {
  std::reverse(args.begin(), args.end());  // DISPPARAMS holds the last argument first
  DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
  return object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result, nullptr, nullptr);
}

TEST(DispatchFaces, StoragePropertyAndStreamAnswerByDispid) {
  CComPtr<IKeloStorage2> root = NewRoot(RootKind::kMemory);
  Var name(u"Section"), child;
  ASSERT_EQ(Call(root, 1, {name.v, UI4(sofNone)}, &child.v), S_OK);  // CreateStorage
  ASSERT_EQ(child.v.vt, VT_DISPATCH);
  Var property;
  ASSERT_EQ(Call(child.v.pdispVal, 3, {UI4(5), UI4(sofNone)}, &property.v), S_OK);  // CreateProperty
  VARIANT notify;
  VariantInit(&notify);
  notify.vt = VT_BOOL;
  notify.boolVal = VARIANT_FALSE;
  ASSERT_EQ(Call(property.v.pdispVal, 10, {I4(77), notify}, nullptr), S_OK);  // SetValue
  Var value;
  ASSERT_EQ(Call(property.v.pdispVal, 11, {}, &value.v), S_OK);  // GetValue
  EXPECT_EQ(value.v.lVal, 77);
  Var path(u"Section"), found, text;
  ASSERT_EQ(Call(root, 10, {path.v, UI4(sofNone)}, &found.v), S_OK);  // GetStorage
  ASSERT_EQ(Call(found.v.pdispVal, 71, {}, &text.v), S_OK);           // GetPath
  EXPECT_EQ(Text(text.v.bstrVal), u"Section");
  Var count;
  ASSERT_EQ(Call(root, 51, {}, &count.v), S_OK);  // GetChildCount
  EXPECT_EQ(count.v.ulVal, 1u);
  Var stream, size;
  ASSERT_EQ(Call(root, 2, {Var(u"S").v, UI4(sofNone)}, &stream.v), S_OK);  // CreateStream
  ASSERT_EQ(Call(stream.v.pdispVal, 12, {I4(1)}, nullptr), S_OK);          // Append
  ASSERT_EQ(Call(stream.v.pdispVal, 20, {}, &size.v), S_OK);               // GetSize
  EXPECT_EQ(size.v.lVal, 4);
  EXPECT_EQ(Call(root, 999, {}, nullptr), DISP_E_MEMBERNOTFOUND);
}

}  // namespace
}  // namespace kelo::storage::test
