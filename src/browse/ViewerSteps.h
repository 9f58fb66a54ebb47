#pragma once

#include <cstdint>

// The ways the viewer moves through the pictures of its order.
enum class ViewerStep { Next, Previous, First, Last };

// The position a step leads to in an order of count pictures, from the
// picture at position (-1: the picture shown is not in the order). Next and
// Previous stop at the ends; a picture outside the order steps to the first
// (Next) or last (Previous). -1 when the order is empty.
std::int32_t SteppedPosition(std::int32_t position, std::int32_t count, ViewerStep step);

// The direction the step moves in: +1 towards the end, -1 towards the start.
int StepDirection(ViewerStep step);
