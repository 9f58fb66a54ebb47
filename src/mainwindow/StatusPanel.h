#pragma once

#include <QFrame>
#include <QIcon>
#include <QString>

class QLabel;

// One panel of the main status bar: an optional picture and a text. The panel's
// key ("panDB") is its object name. Every setter writes only when the value
// differs from what the panel shows, so repeated refreshes do not flicker.
class StatusPanel : public QFrame {
  Q_OBJECT

 public:
  explicit StatusPanel(const QString& key, QWidget* parent = nullptr);

  QString Key() const { return objectName(); }
  QString Text() const { return text_; }
  bool HasPicture() const { return !picture_.isNull(); }
  // True when the panel is to be shown (regardless of whether its window is).
  bool IsShown() const { return parentWidget() != nullptr ? isVisibleTo(parentWidget()) : !isHidden(); }

  void SetText(const QString& text);
  void SetPicture(const QIcon& picture);
  void SetTip(const QString& tip);
  void SetShown(bool shown);

 signals:
  void Clicked(const QString& key);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QLabel* pictureLabel_;
  QLabel* textLabel_;
  QString text_;
  QIcon picture_;
};
