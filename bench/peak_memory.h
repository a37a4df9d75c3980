#pragma once

#include <fstream>
#include <string>

namespace orvex::bench {

// A field of /proc/self/status in kilobytes ("VmRSS:", "VmHWM:"); -1 when absent.
inline long statusKilobytes(const std::string &field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(field.size()));
    }
    return -1;
}

// The growth of the resident set from construction to its high-water mark.
class PeakGrowth
{
public:
    PeakGrowth()
    {
        std::ofstream("/proc/self/clear_refs") << "5"; // restart the high-water mark
        m_before = statusKilobytes("VmRSS:");
    }
    double bytes() const { return double(statusKilobytes("VmHWM:") - m_before) * 1024; }

private:
    long m_before = 0;
};

} // namespace orvex::bench
