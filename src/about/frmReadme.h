#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TickerView;

// The readme window: the readme file of the active language above a ticker
// line that scrolls the program's name, version and slogan every 45 ms.
class frmReadme : public QDialog {
  Q_OBJECT

 public:
  // The readme file is read from that path; a missing file shows text 510 and
  // leaves the text empty.
  explicit frmReadme(const QString& readmePath, QWidget* parent = nullptr);

  Q_INVOKABLE void RefreshText();

  // One tick of the ticker (tmrScroll).
  void TickTicker();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LoadContent(const QString& readmePath);
  void ArrangeControls();

  QPlainTextEdit* txtContent_ = nullptr;
  QFrame* fraStatus_ = nullptr;
  TickerView* picScroll_ = nullptr;
  QPushButton* cmdClose_ = nullptr;
  QTimer* tmrScroll_ = nullptr;
};

// The readme file of the active language beside the program.
QString ReadmeFilePath();
