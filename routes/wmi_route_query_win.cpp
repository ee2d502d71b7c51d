// One query on the WMI route table, the way a script asks it: bind the service by its moniker,
// ExecQuery, and read InterfaceIndex of the first row by name.
#include <windows.h>
#include <oleauto.h>
#include <wbemdisp.h>

#include <string>

#include "base/com_win.h"
#include "base/late_bound_win.h"
#include "routes/route_platform_win.h"

namespace corvane {

namespace {

using com::MakeBstr;
using com::UniqueBstr;
using com::UniqueVariant;
template <typename I>
using ComPtr = com::Ptr<I>;

// A property of an automation object by name, as a 32-bit integer.
[[nodiscard]] bool ReadIntegerProperty(IDispatch* object, const wchar_t* name, int32_t& value) {
    LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
    DISPID id = 0;
    if (FAILED(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) {
        return false;
    }
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    UniqueVariant result;
    if (FAILED(object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, &result.value,
                              nullptr, nullptr))) {
        return false;
    }
    UniqueVariant number;
    if (FAILED(late::VariantChangeType(&number.value, &result.value, 0, VT_I4))) {
        return false;
    }
    value = number.value.lVal;
    return true;
}

WmiRouteAnswer Failed() {
    return {WmiRouteAnswer::Outcome::Failed, 0};
}

}  // namespace

WmiRouteAnswer QueryWmiFirstInterfaceIndex(std::string_view moniker, std::string_view query, int32_t flags) {
    com::Apartment apartment;

    ComPtr<ISWbemServices> services;
    std::wstring monikerText = Widen(moniker);
    if (FAILED(late::CoGetObject(monikerText.c_str(), nullptr, IID_ISWbemServices,
                             reinterpret_cast<void**>(services.put()))) ||
        !services) {
        return Failed();
    }

    UniqueBstr queryText = MakeBstr(query);
    UniqueBstr language = MakeBstr("WQL");  // the language ExecQuery takes when none is named
    ComPtr<ISWbemObjectSet> rows;
    if (!queryText || !language ||
        FAILED(services.get()->ExecQuery(queryText.get(), language.get(), flags, nullptr, rows.put())) || !rows) {
        return Failed();
    }

    ComPtr<IUnknown> enumeration;
    if (FAILED(rows.get()->get__NewEnum(enumeration.put())) || !enumeration) {
        return Failed();
    }
    ComPtr<IEnumVARIANT> cursor;
    if (FAILED(enumeration.get()->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(cursor.put()))) ||
        !cursor) {
        return Failed();
    }

    // The first row only.
    UniqueVariant row;
    ULONG fetched = 0;
    HRESULT next = cursor.get()->Next(1, &row.value, &fetched);
    if (FAILED(next)) {
        return Failed();
    }
    if (next != S_OK || fetched == 0) {
        return {WmiRouteAnswer::Outcome::NoRow, 0};
    }
    if (row.value.vt != VT_DISPATCH || row.value.pdispVal == nullptr) {
        return Failed();
    }
    int32_t index = 0;
    if (!ReadIntegerProperty(row.value.pdispVal, L"InterfaceIndex", index)) {
        return Failed();
    }
    return {WmiRouteAnswer::Outcome::Row, index};
}

}  // namespace corvane
