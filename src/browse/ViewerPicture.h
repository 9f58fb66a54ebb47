#pragma once

#include <QLabel>

// The viewer's picture: a label as large as the picture is shown, which may
// reach far beyond the window when zoomed in. It paints only the part the
// window exposes, scaled from its pixmap there, so that no scaled copy of the
// whole picture is ever made.
class ViewerPicture : public QLabel {
  Q_OBJECT

 public:
  explicit ViewerPicture(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
