#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// A browser's own record of which items are selected: one byte per item and
// the anchor of Shift range selections. The list view reports changes as it
// would to an owner that keeps the selection; the record answers what the
// window has to do next.
class SelectionRecord {
 public:
  // Item state bits as the list view reports them.
  static constexpr int kFocused = 1;
  static constexpr int kSelected = 2;
  // The item index standing for every item.
  static constexpr std::int32_t kAllItems = -1;

  struct Outcome {
    // Refresh the status bar and the properties window.
    bool Notify = false;
    // Redraw the list, the record changed beyond the reported item.
    bool Repaint = false;
    // The window's selected file becomes the file at this item.
    std::optional<std::int32_t> SelectedItem;
    // The window no longer has a selected file.
    bool ClearSelectedFile = false;
  };

  // Count items, none selected, no anchor.
  void Reset(std::int32_t count);
  // More items at the end, none of them selected; the others keep their state
  // and the anchor stays. A smaller count changes nothing.
  void Grow(std::int32_t count);
  std::int32_t Count() const { return static_cast<std::int32_t>(flags_.size()); }
  bool IsSelected(std::int32_t item) const;
  std::int32_t Anchor() const { return anchor_; }
  // The selected items in ascending order.
  std::vector<std::int32_t> SelectedItems() const;

  // One item (or every item, kAllItems) changed state. With Shift held and the
  // focus newly on the item, the items from the anchor to it become the
  // selection (added to it with Ctrl).
  Outcome ItemChanged(std::int32_t item, int newState, int oldState, bool shift, bool ctrl);
  // Items first..last became selected or not (ignored with Shift held, which
  // ItemChanged handles); selecting without Ctrl replaces the selection.
  Outcome RangeChanged(std::int32_t first, std::int32_t last, bool selected, bool shift, bool ctrl);

 private:
  bool InRange(std::int32_t item) const { return item >= 0 && item < Count(); }
  void SetFlags(std::int32_t first, std::int32_t last, bool selected);
  Outcome SelectRangeFromAnchor(std::int32_t item, bool ctrl);
  Outcome ChangeOne(std::int32_t item, bool selected, bool shift);

  std::vector<std::uint8_t> flags_;
  std::int32_t anchor_ = -1;
};
