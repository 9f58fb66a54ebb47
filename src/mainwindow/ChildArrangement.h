#pragma once

class QMdiArea;

// The arrangements of the Window menu for the child windows of the main window.

// Tile horizontally: the children that are not minimised share the client area
// in bands one above the other, each as wide as the area.
void TileChildrenHorizontally(QMdiArea* area);

// Tile vertically: the children that are not minimised share the client area in
// columns side by side, each as high as the area.
void TileChildrenVertically(QMdiArea* area);

// Cascade: the children that are not minimised, all of one size, step down and
// to the right from the top left corner of the area by the height of a title
// bar, the active one in front. Each keeps at least two thirds of the area in
// each direction; when the steps would run past that, they start again at the
// corner.
void CascadeChildren(QMdiArea* area);

// Lines the minimised children up in rows along the bottom edge of the area.
void ArrangeMinimisedChildren(QMdiArea* area);
