/*
 * Keeps request, latency and event counts in memory and prints them as Prometheus text. Requests
 * are grouped by cleaned path, name and code plus status, while latency goes into a single
 * histogram for all of them. Counting and rendering take the same mutex, so a rendered page shows
 * the totals of one moment.
 */
#include "http/Metrics.h"

#include <sstream>

namespace Corvane {

namespace {
// Label values come from our own code paths, but names may come from a body: keep them printable.
std::string Label(const std::string& value) {
    std::string out;
    // Cuts to 40 bytes, then turns quotes, spaces, line breaks and the like into '_', so a value
    // can't end its label early: spin "x" becomes spin__x_. Different values may thus share one
    // series.
    for (char c : value.substr(0, 40))
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '/' || c == '_' || c == '-') ? c : '_';
    return out;
}
}  // namespace

void Metrics::CountRequest(const std::string& path, const std::string& name, const std::string& code,
                           int status, double seconds) {
    std::lock_guard lock(mutex_);
    ++requests_[{Label(path), Label(name), Label(code), status}];
    // Buckets are cumulative, as the format requires: 0.03 s raises 0.05 and every larger bound. A
    // 5 s request fits none of them and shows up only in latencyCount_, which Render prints as
    // +Inf.
    for (size_t i = 0; i < kBuckets.size(); ++i)
        if (seconds <= kBuckets[i]) ++bucketCounts_[i];
    ++latencyCount_;
    latencySum_ += seconds;
}

void Metrics::Count(const std::string& event) {
    std::lock_guard lock(mutex_);
    ++events_[event];
}

std::string Metrics::Render() const {
    std::lock_guard lock(mutex_);
    std::ostringstream out;
    out << "# HELP corvane_requests_total API requests by path, message name, result code and HTTP status.\n"
        << "# TYPE corvane_requests_total counter\n";
    for (const auto& [key, count] : requests_) {
        const auto& [path, name, code, status] = key;
        out << "corvane_requests_total{path=\"" << path << "\",name=\"" << name << "\",code=\"" << code
            << "\",status=\"" << status << "\"} " << count << "\n";
    }
    out << "# HELP corvane_request_seconds API request latency.\n# TYPE corvane_request_seconds histogram\n";
    for (size_t i = 0; i < kBuckets.size(); ++i)
        out << "corvane_request_seconds_bucket{le=\"" << kBuckets[i] << "\"} " << bucketCounts_[i] << "\n";
    out << "corvane_request_seconds_bucket{le=\"+Inf\"} " << latencyCount_ << "\n"
        << "corvane_request_seconds_sum " << latencySum_ << "\n"
        << "corvane_request_seconds_count " << latencyCount_ << "\n";
    // The fixed list prints a 0 for events that haven't happened yet. An event counted under
    // another name isn't printed until it is added here.
    for (const char* event : {"sign_ins", "uploads", "cash_outs", "rate_limited", "database_errors"}) {
        auto it = events_.find(event);
        out << "# TYPE corvane_" << event << "_total counter\ncorvane_" << event << "_total "
            << (it == events_.end() ? 0 : it->second) << "\n";
    }
    return out.str();
}

}  // namespace Corvane
