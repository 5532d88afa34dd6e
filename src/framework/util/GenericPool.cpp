/*
 * Holds this run's shortfall counts, shared by pools of every copy type.
 */
#include "framework/util/GenericPool.h"

#include "engine/core/PerRun.h"

namespace loam {

NameMap<PoolShortfall>& PoolShortfalls() {
    return PerRun<NameMap<PoolShortfall>>();
}

}  // namespace loam
