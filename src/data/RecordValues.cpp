#include "data/RecordValues.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace RecordValues {
namespace {

using Json = nlohmann::ordered_json;

std::string Dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

template <class Element>
Engine::Result<> ArrayFromJson(const Json& value, std::vector<Element>& out) {
    if (value.is_null()) {
        out.clear();
        return Engine::Ok();
    }
    if (!value.is_array()) return Engine::Fail("an array expected, found " + Dump(value));
    std::vector<Element> elements(value.size());
    for (size_t i = 0; i < elements.size(); ++i)
        if (Engine::Result<> read = FromJson(value[i], elements[i]); !read)
            return Engine::Fail("element " + std::to_string(i + 1) + ": " + read.error);
    out = std::move(elements);
    return Engine::Ok();
}

}  // namespace

Engine::Result<> FromJson(const Json& value, int32_t& out) {
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() > uint64_t(kMax))
            return Engine::Fail(Dump(value) + " is out of range (int32)");
        out = int32_t(value.get<uint64_t>());
        return Engine::Ok();
    }
    if (value.is_number_integer()) {
        int64_t whole = value.get<int64_t>();
        if (whole < kMin || whole > kMax) return Engine::Fail(Dump(value) + " is out of range (int32)");
        out = int32_t(whole);
        return Engine::Ok();
    }
    if (value.is_number_float()) {
        double number = value.get<double>();
        if (!std::isfinite(number) || number != std::trunc(number))
            return Engine::Fail("a whole number expected, found " + Dump(value));
        if (number < double(kMin) || number > double(kMax))
            return Engine::Fail(Dump(value) + " is out of range (int32)");
        out = int32_t(number);
        return Engine::Ok();
    }
    return Engine::Fail("a whole number expected, found " + Dump(value));
}

Engine::Result<> FromJson(const Json& value, float& out) {
    if (!value.is_number()) return Engine::Fail("a number expected, found " + Dump(value));
    double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > double(FLT_MAX))
        return Engine::Fail(Dump(value) + " is out of range (float)");
    out = float(number);
    return Engine::Ok();
}

Engine::Result<> FromJson(const Json& value, std::string& out) {
    if (!value.is_string()) return Engine::Fail("a string expected, found " + Dump(value));
    out = value.get<std::string>();
    return Engine::Ok();
}

Engine::Result<> FromJson(const Json& value, std::vector<int32_t>& out) {
    return ArrayFromJson(value, out);
}

Engine::Result<> FromJson(const Json& value, std::vector<float>& out) {
    return ArrayFromJson(value, out);
}

}  // namespace RecordValues
