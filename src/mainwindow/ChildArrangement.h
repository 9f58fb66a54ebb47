#pragma once

class QMdiArea;

// The arrangements of the Window menu for the child windows of the main window.

// Tile horizontally: the children that are not minimised share the client area
// in bands one above the other, each as wide as the area.
void TileChildrenHorizontally(QMdiArea* area);

// Tile vertically: the children that are not minimised share the client area in
// columns side by side, each as high as the area.
void TileChildrenVertically(QMdiArea* area);

// Lines the minimised children up in rows along the bottom edge of the area.
void ArrangeMinimisedChildren(QMdiArea* area);
