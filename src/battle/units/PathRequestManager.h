// The front of the path search on the battle map: runs each request at once on the calling thread, and
// keeps a queue of results that the per-frame delivery hands to their callbacks.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>

#include "battle/units/Pathfinding.h"
#include "engine/Component.h"

// A component on the map object beside the search; it takes the search on its object when none is given.
class PathRequestManager : public engine::Component {
public:
    // The new manager becomes the live one until it is destroyed.
    explicit PathRequestManager(Pathfinding* search = nullptr);
    ~PathRequestManager() override;

    static PathRequestManager* instance();

    Pathfinding* pathfinding = nullptr;

    // Searches at once; the callback has run when this returns (a failure when no manager is live).
    static void RequestPath(const NodePathRequest& request, const PathResultCallback& callback);
    static void RequestPath(const PathRequest& request, const PathResultCallback& callback);
    // Searches at once and queues the result for the next delivery.
    static void RequestPath(const PathRequest& request);
    // Queues a result; safe from any thread.
    void FinishedProcessingPath(PathResult result);
    // The per-frame delivery: takes the queued results out under the lock, then calls their callbacks,
    // so a callback may queue again without deadlocking.
    void DeliverResults();

protected:
    void Awake() override;
    void Update() override { DeliverResults(); }

private:
    std::mutex lock_;
    std::deque<PathResult> results_;
    std::atomic<int> queued_{0};  // lets an empty delivery skip the lock
    PathRequestManager* previous_ = nullptr;
};
