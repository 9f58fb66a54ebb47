/*
 * Draws the text where ReadmeTicker puts it. Start and Tick change the state and request a
 * repaint, and paintEvent only reads it.
 */
#include "about/TickerView.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

TickerView::TickerView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("picScroll"));
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPointSize(16);
  font.setBold(true);
  setFont(font);
}

void TickerView::Start(const QString& text) {
  text_ = text;
  // Uses the current width, so the strip needs its final geometry before Start.
  ticker_.Start(width());
  update();
}

void TickerView::Tick() {
  ticker_.Tick(width(), TextWidth());
  update();
}

int TickerView::TextHeight() const { return fontMetrics().height(); }

int TickerView::TextWidth() const { return fontMetrics().horizontalAdvance(text_); }

void TickerView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(ticker_.Colour());
  // drawText takes the baseline, so the ascent puts the top of the text at the strip's top edge.
  p.drawText(ticker_.X(), fontMetrics().ascent(), text_);
}
