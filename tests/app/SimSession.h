#pragma once
// A scripted session of the simulator from its command line, and what to look for in its report.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "app/sim/Sim.h"
#include "app/sim/SimOptions.h"

namespace gulliver::sim {

// The report of a session that must run; a bad command line or a failed run fails the test.
inline SimReport Session(const std::vector<std::string>& args, const FrameHook& hook = {}) {
    std::vector<const char*> argv{"gulliver-sim"};
    for (const std::string& a : args) argv.push_back(a.c_str());
    ParseOutcome p = ParseSimArgs(static_cast<int>(argv.size()), argv.data());
    EXPECT_TRUE(p.options) << p.message;
    if (!p.options) return {};
    SimOutcome out = RunSim(*p.options, hook);
    EXPECT_EQ(out.exitCode, 0) << out.error;
    return out.report.value_or(SimReport{});
}

// The events of a run that begin with one of the prefixes, in order.
inline std::vector<std::string> EventsStarting(const SimRun& r, std::initializer_list<std::string_view> prefixes) {
    std::vector<std::string> out;
    for (const SimEvent& e : r.events)
        for (std::string_view p : prefixes)
            if (e.what.starts_with(p)) {
                out.push_back(e.what);
                break;
            }
    return out;
}

// The run's first event of that name, or none.
inline const SimEvent* Find(const SimRun& r, const std::string& what) {
    for (const SimEvent& e : r.events)
        if (e.what == what) return &e;
    return nullptr;
}

}  // namespace gulliver::sim
