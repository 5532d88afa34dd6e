// Raised when a model is asked for something that the rules forbid. It is raised before any row changes.
#pragma once

#include <stdexcept>
#include <utility>

#include <fmt/core.h>

namespace loam {

class RuleError : public std::runtime_error {
public:
    template <class... Args>
    explicit RuleError(fmt::format_string<Args...> message, Args&&... args)
        : std::runtime_error(fmt::format(message, std::forward<Args>(args)...)) {}
};

}  // namespace loam
