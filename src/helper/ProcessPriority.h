#pragma once

// The scheduling priority Helper gives itself: below the user's other
// programs by this nice value, so that on a busy machine the window that
// started it (collecting results, starting the next Helper) and everything
// else the user does get the processor first, and Helpers take what is left
// over. On an idle machine they run at full speed all the same.
inline constexpr int kHelperNiceIncrement = 10;

// Lowers this process's priority by kHelperNiceIncrement; programs started
// afterwards inherit it.
void LowerOwnPriority();
