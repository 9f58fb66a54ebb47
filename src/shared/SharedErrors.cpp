/*
 * Passes errors to one process-wide reporter; installing another replaces it, and nullptr turns
 * reporting off.
 */
#include "shared/SharedErrors.h"

namespace {

SharedErrorReporter g_reporter = nullptr;

}  // namespace

void InstallSharedErrorReporter(SharedErrorReporter reporter) { g_reporter = reporter; }

void ReportSharedError(const char* routine, int reportNumber) {
  if (g_reporter != nullptr) {
    g_reporter(routine, reportNumber);
  }
}
