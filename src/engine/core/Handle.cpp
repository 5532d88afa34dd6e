/*
 * Life counts its users in a shared block, which the last of them to let go deletes.
 */
#include "engine/core/Handle.h"

#include <stdexcept>

namespace loam {

Life Life::Begin() {
    Life life;
    life.m_Block = new Block;
    return life;
}

void Life::Release() {
    if (--m_Block->users == 0) delete m_Block;
}

void ThrowNullHandle() {
    throw std::logic_error("use of a missing or destroyed object");
}

}  // namespace loam
