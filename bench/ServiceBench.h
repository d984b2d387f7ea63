// A private service folder on the real content for the service benchmarks: one client of the embedded
// service, development sign-in open, the folder removed afterwards.
#pragma once

#include "engine/Paths.h"
#include "service/LocalService.h"

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class ServiceBench {
public:
    // passwordIterations: of the password hash (a benchmark that signs many accounts up lowers it).
    explicit ServiceBench(const std::string& name, int passwordIterations = 10000)
        : root_(std::filesystem::temp_directory_path() /
                ("kestrava_bench_" + name + "_" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root_);
        service::LocalServiceOptions options;
        options.serverOptions.databaseFile = root_ / "service.db";
        options.serverOptions.configFile = root_ / "config" / "service.json";
        options.serverOptions.contentDir = engine::Paths::ContentDir();
        options.serverOptions.developmentMode = true;
        options.serverOptions.passwordIterations = passwordIterations;
        options.clientStateFile = root_ / "client.json";
        options.chartCacheDir = root_ / "chart_cache";
        client_ = std::make_unique<service::LocalService>(options);
        client_->Initialize(client_->DefaultSettings());
        client_->Queue().Start();
    }
    ~ServiceBench() {
        client_.reset();
        std::filesystem::remove_all(root_);
    }
    ServiceBench(const ServiceBench&) = delete;
    ServiceBench& operator=(const ServiceBench&) = delete;

    service::LocalService& Client() { return *client_; }

    // Makes one queued call and answers its result.
    service::Result Await(const std::function<void(service::Callback)>& call) {
        service::Result answer;
        call([&](const service::Result& r) { answer = r; });
        client_->Queue().Poll();
        return answer;
    }

private:
    std::filesystem::path root_;
    std::unique_ptr<service::LocalService> client_;
};
