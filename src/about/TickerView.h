#pragma once

#include <QString>
#include <QWidget>

#include "about/ReadmeTicker.h"

// The readme window's ticker strip (picScroll): paints the ticker text at its
// position in its current colour, and moves it on each Tick.
class TickerView : public QWidget {
  Q_OBJECT

 public:
  explicit TickerView(QWidget* parent = nullptr);

  // The text, font "Courier New" 16 pt bold; the text starts outside the right edge.
  void Start(const QString& text);
  void Tick();
  // After the strip was resized.
  void Fit() { ticker_.Fit(width()); }

  int TextHeight() const;
  int TextWidth() const;
  const ReadmeTicker& Ticker() const { return ticker_; }
  const QString& Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  ReadmeTicker ticker_;
};
