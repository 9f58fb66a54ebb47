/*
 * Turns the list view's state reports into one flag per item and an Outcome telling the window
 * what to refresh. Only selecting a single item without Shift sets the anchor, and Shift ranges
 * are measured from it. Reset drops both flags and anchor when the items are replaced; Grow keeps
 * them.
 */
#include "browse/SelectionRecord.h"

#include <algorithm>

void SelectionRecord::Reset(std::int32_t count) {
  flags_.assign(std::max(count, 0), 0);
  anchor_ = -1;
}

bool SelectionRecord::IsSelected(std::int32_t item) const { return InRange(item) && flags_[item] == 1; }

std::vector<std::int32_t> SelectionRecord::SelectedItems() const {
  std::vector<std::int32_t> items;
  for (std::int32_t item = 0; item < Count(); ++item) {
    if (flags_[item] == 1) items.push_back(item);
  }
  return items;
}

SelectionRecord::Outcome SelectionRecord::ItemChanged(std::int32_t item, int newState, int oldState, bool shift,
                                                      bool ctrl) {
  // Only focus newly gained starts a range; a report for an item that already had it is treated as
  // a single change.
  const bool focusMovedWithShift = shift && (newState & kFocused) != 0 && (oldState & kFocused) == 0;
  if (focusMovedWithShift) return SelectRangeFromAnchor(item, ctrl);
  const bool selected = (newState & kSelected) != 0;
  // A report of other bits alone, such as old 2 and new 3 (focus added), changes nothing here.
  if (selected == ((oldState & kSelected) != 0)) return {};
  return ChangeOne(item, selected, shift);
}

SelectionRecord::Outcome SelectionRecord::RangeChanged(std::int32_t first, std::int32_t last, bool selected, bool shift,
                                                       bool ctrl) {
  if (shift) return {};
  first = std::max(first, 0);
  // Clipped to the list: with 10 items, 5..20 becomes 5..9 and item 9 becomes the selected one. An
  // empty list gives last -1, which SetFlags ignores.
  last = std::min(last, Count() - 1);
  if (selected && !ctrl) SetFlags(0, Count() - 1, false);
  SetFlags(first, last, selected);
  Outcome outcome;
  outcome.Notify = outcome.Repaint = true;
  if (selected && InRange(last)) outcome.SelectedItem = last;
  return outcome;
}

void SelectionRecord::SetFlags(std::int32_t first, std::int32_t last, bool selected) {
  if (first > last) return;
  std::fill(flags_.begin() + first, flags_.begin() + last + 1, selected ? 1 : 0);
}

SelectionRecord::Outcome SelectionRecord::SelectRangeFromAnchor(std::int32_t item, bool ctrl) {
  // Without an anchor there is no range to select.
  if (!InRange(item) || anchor_ < 0) return {};
  if (!ctrl) SetFlags(0, Count() - 1, false);
  // The anchor may lie on either side and stays put: anchor 7 and item 3 select 3..7, and a
  // following item 9 selects 7..9.
  SetFlags(std::min(anchor_, item), std::max(anchor_, item), true);
  Outcome outcome;
  outcome.Notify = outcome.Repaint = true;
  outcome.SelectedItem = item;
  return outcome;
}

SelectionRecord::Outcome SelectionRecord::ChangeOne(std::int32_t item, bool selected, bool shift) {
  Outcome outcome;
  outcome.Notify = true;
  if (InRange(item)) {
    flags_[item] = selected ? 1 : 0;
    if (selected) {
      outcome.SelectedItem = item;
      if (!shift) anchor_ = item;
    }
  } else if (item == kAllItems) {
    SetFlags(0, Count() - 1, selected);
    outcome.Repaint = true;
    // Selecting every item leaves the window's selected file as it is.
    outcome.ClearSelectedFile = !selected;
  }
  return outcome;
}

void SelectionRecord::Grow(std::int32_t count) {
  if (count > Count()) flags_.resize(static_cast<std::size_t>(count), 0);
}
