/*
 * Works out moves on plain positions and counts, without touching any picture or window.
 */
#include "browse/ViewerSteps.h"

#include <algorithm>

std::int32_t SteppedPosition(std::int32_t position, std::int32_t count, ViewerStep step) {
  if (count <= 0) return -1;
  const bool outside = position < 0 || position >= count;
  switch (step) {
    case ViewerStep::First:
      return 0;
    case ViewerStep::Last:
      return count - 1;
    case ViewerStep::Next:
      return outside ? 0 : std::min(position + 1, count - 1);
    case ViewerStep::Previous:
      return outside ? count - 1 : std::max(position - 1, 0);
  }
  return -1;
}

// First counts as forward because from position 0 the other pictures lie ahead; Last counts as
// backward likewise.
int StepDirection(ViewerStep step) { return step == ViewerStep::Next || step == ViewerStep::First ? 1 : -1; }
