/*
 * Summarises paired timings. Each statistic sorts its own copy of the values. Ratios pair the i-th
 * program time with the i-th reference time, up to the shorter of the two lists. interleave
 * collects the times in alternating calls after untimed warm-ups. report prints both medians, the
 * pair count and the ratio spread, then the median ratio on a line of its own.
 */
#include "pairs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace bench {

// Takes a copy, so sorting leaves the caller's list alone. An even count averages the middle two,
// so {4, 1, 3, 2} gives 2.5; an empty list gives 0.
double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

namespace {
std::vector<double> ratios(const PairTimes& t) {
    std::vector<double> r;
    for (size_t i = 0; i < t.program.size() && i < t.reference.size(); ++i)
        r.push_back(t.program[i] / t.reference[i]);
    return r;
}
} // namespace

double PairTimes::programMedian() const {
    return median(program);
}
double PairTimes::referenceMedian() const {
    return median(reference);
}
double PairTimes::ratioMedian() const {
    return median(ratios(*this));
}
double PairTimes::ratioMin() const {
    const std::vector<double> r = ratios(*this);
    // Gives 0 when there are no pairs.
    return r.empty() ? 0 : *std::min_element(r.begin(), r.end());
}
double PairTimes::ratioMax() const {
    const std::vector<double> r = ratios(*this);
    return r.empty() ? 0 : *std::max_element(r.begin(), r.end());
}

double timeMs(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    // steady_clock is never set back, so the difference cannot be negative.
    const std::chrono::duration<double, std::milli> taken =
        std::chrono::steady_clock::now() - start;
    return taken.count();
}

PairTimes interleave(int pairs, const std::function<double()>& program,
                     const std::function<double()>& reference, int warmups) {
    // The results of warm-up calls are thrown away.
    for (int i = 0; i < warmups; ++i) {
        program();
        reference();
    }
    PairTimes times;
    for (int i = 0; i < pairs; ++i) {
        times.program.push_back(program());
        times.reference.push_back(reference());
    }
    return times;
}

void report(const std::string& name, const PairTimes& times) {
    std::printf("%s: program median %.1f ms, reference median %.1f ms, %zu pairs, ratios "
                "%.2f..%.2f\n",
                name.c_str(), times.programMedian(), times.referenceMedian(), times.program.size(),
                times.ratioMin(), times.ratioMax());
    std::printf("ratio %s: %.2f\n", name.c_str(), times.ratioMedian());
    // Flushed so the lines appear at once even when the output goes to a pipe.
    std::fflush(stdout);
}

} // namespace bench
