// BeaconBatch: the game's reports as a publisher's collector gets them, gathered into batches.
//
// A host that sends reports over the network (the web page, by navigator.sendBeacon) adds each
// report here and sends what TakeDue hands back. A report is only its event and, for a finished
// game, its score; nothing else about the player goes out:
//
//   {"reports":[{"event":"game_started"},{"event":"game_finished","score":57}]}
//
// A batch is due kBatchSeconds after its first report, or at once when it holds kBatchLimit;
// a host about to lose the page (hidden, closed) takes it early with `now` set to infinity.
// Whatever is taken is gone: a batch the host cannot send (offline) is dropped, never kept.
#pragma once

#include <string>
#include <vector>

#include "platform/analytics/analytics.h"

namespace engine {

class BeaconBatch {
  public:
    /// Seconds a report may wait for others to join it.
    static constexpr double kBatchSeconds = 5.0;
    /// Reports that make a batch due at once.
    static constexpr size_t kBatchLimit = 20;

    /// Adds `report`, made at `now` (seconds on any steady clock).
    void Add(const AnalyticsReport& report, double now);
    /// The batch due at `now` as its JSON text, leaving nothing waiting; empty when none is due.
    std::string TakeDue(double now);
    /// Reports waiting.
    size_t waiting() const { return reports.size(); }

  private:
    std::vector<std::string> reports;  // each one's JSON object
    double firstAt = 0.0;
};

}  // namespace engine
