/*
 * Turns each report into JSON text as it is added and joins the waiting texts into one batch once
 * due.
 */
#include "platform/analytics/beacon_batch.h"

#include <nlohmann/json.hpp>

namespace engine {

void BeaconBatch::Add(const AnalyticsReport& report, double now) {
    if (reports.empty()) firstAt = now;
    nlohmann::ordered_json line = {{"event", report.event}};
    if (report.score) line["score"] = *report.score;
    reports.push_back(line.dump());
}

std::string BeaconBatch::TakeDue(double now) {
    if (reports.empty()) return "";
    // With firstAt at 10.0, a lone report is held at 14.9 and leaves at 15.0.
    if (reports.size() < kBatchLimit && now - firstAt < kBatchSeconds) return "";
    std::string batch = "{\"reports\":[";
    for (size_t i = 0; i < reports.size(); ++i)
        batch += (i == 0 ? "" : ",") + reports[i];
    reports.clear();
    return batch + "]}";
}

}  // namespace engine
