#pragma once

// Program and reference timed in turns (program, reference, program, ...), so that a
// machine growing busier or quieter during the run moves both sides alike. The figure
// kept is the median of the per-pair ratios, printed with their spread.
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct PairTimes {
    std::vector<double> program;   // ms
    std::vector<double> reference; // ms
    double programMedian() const;
    double referenceMedian() const;
    double ratioMedian() const;
    double ratioMin() const;
    double ratioMax() const;
};

double median(std::vector<double> values);

// Milliseconds taken by `work`.
double timeMs(const std::function<void()>& work);

// Runs `warmups` untimed pairs, then `pairs` timed ones. Each side returns the
// milliseconds it measured itself, so that it can leave out its own preparation.
PairTimes interleave(int pairs, const std::function<double()>& program,
                     const std::function<double()>& reference, int warmups = 1);

// "NAME: program median A ms, reference median B ms, N pairs, ratios LO..HI" and then
// "ratio NAME: V".
void report(const std::string& name, const PairTimes& times);

} // namespace bench
