// Where the game clock is read from.
#include "core/WebTimeSource.h"

#include <curl/curl.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/DateTime.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace {

// A time server's headers are a few hundred bytes; anything far larger is not one.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;

// Filled across the many header callbacks of one transfer; the date stays empty until a matching
// line arrives.
struct HeaderCollector {
    std::optional<std::string> date;
    std::size_t bytes = 0;
};

// libcurl calls this once for each header line, with a length and no terminating zero. Returning
// anything other than that length makes the transfer fail.
std::size_t CollectHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* collector = static_cast<HeaderCollector*>(user);
    const std::size_t length = size * count;
    collector->bytes += length;
    // The total counts all lines, not just the matching one. Exactly 65536 bytes still pass; one
    // more stops the transfer, and a date already collected is then dropped with it.
    if (collector->bytes > kMaxHeaderBytes)
        return 0;  // aborts the transfer
    // With redirects off only one answer arrives; an interim answer's header is replaced by the final.
    if (auto value = WebTimeSource::DateHeaderValue(std::string_view(data, length)))
        collector->date = std::move(value);
    return length;
}

// Reports the body as consumed. Without a write callback libcurl would print it to standard
// output.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) {
    return size * count;
}

// Global initialisation must not run twice at once, and requests can run on several threads;
// call_once makes the others wait until it is done.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trimmed(std::string_view text) {
    // The cast matters: isspace is undefined for negative values, which a plain char above 127 can
    // have.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::filesystem::path WebTimeSource::ConfigurationFile() {
    return engine::Paths::ConfigDir() / "time_source.json";
}

// Gives the machine's own UTC clock the form of an HTTP Date header, so the receiver parses one
// format for both sources.
std::string WebTimeSource::EmbeddedDateHeader() {
    return engine::DateTime::UtcNow().Format("ddd, dd MMM yyyy HH:mm:ss 'GMT'");
}

bool WebTimeSource::IsAllowedAddress(const std::string& url) {
    constexpr std::string_view scheme = "https://";
    if (url.size() <= scheme.size())
        return false;
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i])
            return false;
    }
    return true;
}

std::optional<std::string> WebTimeSource::DateHeaderValue(std::string_view headerLine) {
    // Splits at the first colon, so the colons in the time of day stay in the value. Status lines
    // and the blank last line have no colon and end here.
    const std::size_t colon = headerLine.find(':');
    if (colon == std::string_view::npos)
        return std::nullopt;
    const std::string_view name = Trimmed(headerLine.substr(0, colon));
    constexpr std::string_view wanted = "date";
    // The full name has to match, in any case: "DATE" is accepted, "X-Date" is not.
    if (name.size() != wanted.size())
        return std::nullopt;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(name[i])) != wanted[i])
            return std::nullopt;
    }
    // Trimming also removes the line break that ends the header. A header with no value gives an
    // empty string, not nullopt.
    return std::string(Trimmed(headerLine.substr(colon + 1)));
}

// Blocks the calling thread until the transfer ends or times out. The error pointer may be null
// and is written only when no date is returned.
std::optional<std::string> WebTimeSource::FetchDateHeader(const std::string& url, std::string* error) {
    if (!IsAllowedAddress(url)) {
        if (error)
            *error = "the address is not https";
        return std::nullopt;
    }
    InitialiseCurlOnce();
    // The deleter frees the handle on every way out of the function.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl) {
        if (error)
            *error = "no transfer handle";
        return std::nullopt;
    }
    HeaderCollector collector;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
    // A redirect is not followed, so its own date header is the one used. Error statuses such as
    // 404 also count as a completed transfer here, and their date is taken.
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTimeoutSeconds);
    // Keeps libcurl from using signals for its timeouts, which is needed because this runs on
    // worker threads.
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &CollectHeader);
    curl_easy_setopt(handle, CURLOPT_HEADERDATA, &collector);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &DiscardBody);
    const CURLcode code = curl_easy_perform(handle);
    if (code != CURLE_OK) {
        if (error)
            *error = curl_easy_strerror(code);
        return std::nullopt;
    }
    if (!collector.date && error)
        *error = "the answer has no date header";
    return collector.date;
}

// The returned request answers in two ways: a refused address answers nullopt at once on the
// caller's thread, a valid one answers later on a worker thread. The answer must cope with both.
WebTimeSource::Request WebTimeSource::ForAddress(const std::string& url) {
    if (!IsAllowedAddress(url)) {
        engine::Log::Error("WebTimeSource: the time source address must be https");
        return [](Answer answer) { answer(std::nullopt); };
    }
    InitialiseCurlOnce();
    // The request may take seconds: it runs beside the main loop, which waits frame by frame. The log is
    // the main thread's, so the worker keeps the reason of a failure to itself.
    return [url](Answer answer) {
        // The thread is detached and nothing joins it, so it owns copies of the address and the
        // answer. Whatever the answer refers to must stay alive until it has been called.
        std::thread([url, answer = std::move(answer)] { answer(FetchDateHeader(url, nullptr)); }).detach();
    };
}

// Without a configuration file the machine's clock is used. A file that exists but is unusable
// gives a request that answers nullopt instead of falling back to that clock.
WebTimeSource::Request WebTimeSource::Configured() {
    std::ifstream in(ConfigurationFile());
    if (in) {
        // With exceptions off, broken JSON yields a discarded value, which is not an object. A
        // missing "url" becomes null, which is not a string, so both end in the error below.
        const auto json = nlohmann::json::parse(in, nullptr, false);
        if (json.is_object() && json.value("url", nlohmann::json()).is_string())
            return ForAddress(json["url"].get<std::string>());
        engine::Log::Error("WebTimeSource: {} is not a time source configuration",
                           ConfigurationFile().string());
        return [](Answer answer) { answer(std::nullopt); };
    }
    return [](Answer answer) { answer(EmbeddedDateHeader()); };
}
