/*
 * Holds the one Environment, made with its defaults on first use.
 */
#include "engine/core/Environment.h"

namespace loam {

Environment& Env() {
    static Environment environment;
    return environment;
}

}  // namespace loam
