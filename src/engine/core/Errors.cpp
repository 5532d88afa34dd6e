/*
 * Reports errors to standard error and the environment's hook, and aborts the application on a
 * content fault.
 */
#include "engine/core/Errors.h"

#include <fmt/core.h>

#include "engine/Engine.h"
#include "engine/core/Environment.h"

namespace loam {

void ReportError(std::string_view message) {
    fmt::print(stderr, "error: {}\n", message);
    if (Env().onError) Env().onError(message);
}

void ReportCurrentException() {
    try {
        // Rethrows the exception being handled, so this must be called from within a catch block.
        throw;
    } catch (const ContentError& error) {
        ReportError(error.what());
        Application::Current().Abort(fmt::format("The game's files are damaged or missing: {}", error.what()));
    } catch (const std::exception& error) {
        ReportError(error.what());
    } catch (...) {
        ReportError("unknown exception");
    }
}

}  // namespace loam
