// JSON text to records and back; JsonFields.h says how a record is declared. Texts are UTF-8, so they serve as bytes
// too. Every failure is a JsonError.
#pragma once

#include "framework/util/JsonFields.h"

namespace loam::JsonParser {

template <class T>
std::string Encode(const T& value) {
    JsonWriter writer;
    writer.Write(value);
    return writer.Take();
}

template <class T>
T Decode(std::string_view json, JsonMode mode = JsonMode::Lenient) {
    T value{};
    JsonReader::Parse(json, mode, [&](const JsonReader& reader) { reader.Read(value); });
    return value;
}

template <class T>
std::vector<T> DecodeList(std::string_view json, JsonMode mode = JsonMode::Lenient) {
    return Decode<std::vector<T>>(json, mode);
}

}  // namespace loam::JsonParser
