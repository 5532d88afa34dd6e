// A behaviour that walks a route, whose next point is its positionTarget.
#pragma once

namespace loam {

class IAIMoveRoute {
public:
    // Moves on to the next point. True when the route has ended.
    virtual bool GetNextRoute(float deltaTime) = 0;
    virtual bool IsEndOfRoute() const = 0;

protected:
    ~IAIMoveRoute() = default;
};

}  // namespace loam
