// The waypoints of a found path as a unit keeps them.
#pragma once

#include <vector>

#include "engine/Math.h"

class Path {
public:
    explicit Path(std::vector<engine::Vector3> waypoints)
        : lookPoints(std::move(waypoints)), finishLineIndex(static_cast<int>(lookPoints.size()) - 1) {}

    std::vector<engine::Vector3> lookPoints;
    int finishLineIndex = -1;
};
