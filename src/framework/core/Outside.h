// Services of the platform, such as adverts or notifications, each sit behind a small interface. The interface offers
// `static std::unique_ptr<Interface> MakeDesktop()`: an implementation that always answers and sends nothing off the
// machine. A build for another platform, or a test, installs its own before the first use.
#pragma once

#include <memory>

#include "engine/core/PerRun.h"

namespace loam {

template <class Interface>
Interface& Outside() {
    auto& service = PerRun<std::unique_ptr<Interface>>();
    if (!service) service = Interface::MakeDesktop();
    return *service;
}

template <class Interface, class Implementation>
Implementation& InstallOutside() {
    auto& service = PerRun<std::unique_ptr<Interface>>();
    service = std::make_unique<Implementation>();
    return static_cast<Implementation&>(*service);
}

}  // namespace loam
