#pragma once
// Two pieces of work timed pair by pair: each benchmark iteration runs both,
// in an order that swaps from pair to pair, and takes the ratio of their
// times within the pair. On a shared machine whose speed drifts by tens of
// per cent over seconds, only such a ratio compares the code and not the
// moments; the median of the pairs and their spread are reported.
//
// Times are the calling thread's CPU time (user and system, page faults
// included), so that other processes' turns on the processor do not count.
// Beside them the page faults of the timed part are counted: unlike the
// times, they do not drift with the machine's load.

#include "bench/thread_cpu.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct timed_part {
    double seconds;
    long page_faults;
};

/// The thread CPU seconds and the page faults that work takes.
template <class work_type>
timed_part timed(work_type&& work)
{
    const long faults = thread_page_faults();
    const double start = thread_cpu_seconds();
    work();
    return {thread_cpu_seconds() - start, thread_page_faults() - faults};
}

/// One side of a pair: it does its untimed preparation, if any, and returns
/// its timed part (from timed).
using pair_side = std::function<timed_part()>;

class paired_ratio {
public:
    paired_ratio(std::string measured_name, std::string reference_name)
        : measured_name_(std::move(measured_name)), reference_name_(std::move(reference_name))
    {
    }

    /// Runs one pair, measured first in every other pair. The iteration's
    /// manual time is the measured side's.
    void run_pair(benchmark::State& state, const pair_side& measured, const pair_side& reference)
    {
        timed_part m {};
        timed_part r {};
        if (measured_.size() % 2 == 0) {
            m = measured();
            r = reference();
        } else {
            r = reference();
            m = measured();
        }
        measured_.push_back(m);
        reference_.push_back(r);
        state.SetIterationTime(m.seconds);
    }

    /// Counters: ratio_median, ratio_min and ratio_max of measured ÷
    /// reference over the pairs; each side's median milliseconds and median
    /// page faults.
    void report(benchmark::State& state) const
    {
        if (measured_.empty())
            return;
        std::vector<double> ratios;
        for (std::size_t i = 0; i < measured_.size(); ++i)
            ratios.push_back(measured_[i].seconds / reference_[i].seconds);
        std::ranges::sort(ratios);
        state.counters["ratio_median"] = median(ratios);
        state.counters["ratio_min"] = ratios.front();
        state.counters["ratio_max"] = ratios.back();
        report_side(state, measured_name_, measured_);
        report_side(state, reference_name_, reference_);
    }

private:
    static double median(std::vector<double> values)
    {
        std::ranges::sort(values);
        const std::size_t mid = values.size() / 2;
        return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
    }

    static void report_side(benchmark::State& state, const std::string& name, const std::vector<timed_part>& parts)
    {
        std::vector<double> seconds;
        std::vector<double> faults;
        for (const timed_part& part : parts) {
            seconds.push_back(part.seconds);
            faults.push_back(static_cast<double>(part.page_faults));
        }
        state.counters[name + "_ms"] = 1000.0 * median(seconds);
        state.counters[name + "_faults"] = median(faults);
    }

    std::string measured_name_;
    std::string reference_name_;
    std::vector<timed_part> measured_;
    std::vector<timed_part> reference_;
};
