// Small text helpers. The views they give point into the text they were given.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace loam {

// A map that can be searched with a string_view.
template <class T>
using NameMap = std::map<std::string, T, std::less<>>;

// The non-empty pieces between any of the separators.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators = " \t\r\n");
std::string_view Trim(std::string_view text);
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);

}  // namespace loam
