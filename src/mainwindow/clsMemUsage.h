#pragma once

#include <cstdint>

#include <QString>

// Memory counters of this process. The figures are read once at construction
// and again on every Refresh; a failed read keeps the previous figures (all
// zero before the first successful read).
class clsMemUsage {
 public:
  clsMemUsage();

  // Resident set of the process, bytes.
  std::int32_t WorkingSetSize() const { return workingSet_; }
  // Highest resident set so far, bytes.
  std::int32_t PeakWorkingSetSize() const { return peakWorkingSet_; }
  // Private data the process has committed, bytes.
  std::int32_t PagefileUsage() const { return pagefileUsage_; }
  // Page faults so far (minor and major).
  std::int32_t PageFaultCount() const { return pageFaults_; }

  // Reads the counters again; false when the platform gave no figures.
  bool Refresh();

  // Takes the figures from the text of a process status file ("VmRSS:  1234 kB"
  // lines); false, and nothing changed, when the resident size is missing.
  bool ReadStatusText(const QString& statusText);

  // The one instance of the program, created on first use.
  static clsMemUsage& Instance();

 private:
  std::int32_t workingSet_ = 0;
  std::int32_t peakWorkingSet_ = 0;
  std::int32_t pagefileUsage_ = 0;
  std::int32_t pageFaults_ = 0;
};
