// The front of the path search on the battle map: immediate requests and the queued delivery.
#include "battle/units/PathRequestManager.h"

#include <utility>

#include "engine/GameObject.h"

namespace {
PathRequestManager* live = nullptr;

void Fail(const PathCallback& requestCallback, const PathResultCallback& callback) {
    PathResult result;
    result.callback = requestCallback;
    if (callback)
        callback(result);
}
}  // namespace

PathRequestManager::PathRequestManager(Pathfinding* search) : pathfinding(search), previous_(live) {
    live = this;
}

PathRequestManager::~PathRequestManager() {
    if (live == this)
        live = previous_;
}

void PathRequestManager::Awake() {
    if (!pathfinding)
        pathfinding = GetComponent<Pathfinding>();
}

PathRequestManager* PathRequestManager::instance() {
    return live;
}

void PathRequestManager::RequestPath(const NodePathRequest& request, const PathResultCallback& callback) {
    if (!live || !live->pathfinding)
        return Fail(request.callback, callback);
    live->pathfinding->FindPath(request, callback);
}

void PathRequestManager::RequestPath(const PathRequest& request, const PathResultCallback& callback) {
    if (!live || !live->pathfinding)
        return Fail(request.callback, callback);
    live->pathfinding->FindPath(request, callback);
}

void PathRequestManager::RequestPath(const PathRequest& request) {
    RequestPath(request, [](const PathResult& result) {
        if (live)
            live->FinishedProcessingPath(result);
    });
}

void PathRequestManager::FinishedProcessingPath(PathResult result) {
    std::lock_guard<std::mutex> guard(lock_);
    results_.push_back(std::move(result));
    queued_.store(static_cast<int>(results_.size()));
}

void PathRequestManager::DeliverResults() {
    if (queued_.load() == 0)
        return;
    std::deque<PathResult> taken;
    {
        std::lock_guard<std::mutex> guard(lock_);
        taken.swap(results_);
        queued_.store(0);
    }
    for (const PathResult& result : taken) {
        if (result.callback)
            result.callback(result.path, result.success);
    }
}
