/*
 * Turns the bar's fields into a FileFilter and sets the fields from one. Edits end in Changed,
 * which emits the filter the fields make at that moment; typed text gets there through a one-shot
 * timer, so a burst of keys gives one signal. showing_ is the shared guard: while it is set, the
 * lists can be filled and the fields set without a signal going out. The constructor connects the
 * fields before it fills the lists, so FillLists depends on that guard too.
 */
#include "browse/FilterBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/OpenLibrary.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "shared/OleDate.h"

namespace {

// Format codes are small numbers; a name is looked for up to this one.
constexpr int kHighestFormatCode = 255;

// Trimming drops the joining space when make or model is empty: no make and model "X100" gives
// "X100". With both empty the caption says the camera is unknown.
QString CameraCaption(const CameraEntry& camera) {
  const QString caption = (camera.Make + QLatin1Char(' ') + camera.Model).trimmed();
  return caption.isEmpty() ? GetText(TextId::FilterUnknownCamera) : caption;
}

// A whole number in OLE date form is midnight at the start of that day; counted from 30 December
// 1899, 1 January 1900 gives 2.0.
double DayStart(const QDate& day) { return static_cast<double>(OleBaseDate().daysTo(day)); }

// Chooses the entry with the data, else the first ("any").
void Choose(QComboBox* box, int data) {
  // findData gives -1 for data the box does not hold, such as a camera no longer in the library.
  // The fallback relies on "any" being the first entry.
  const int index = box->findData(data);
  box->setCurrentIndex(index >= 0 ? index : 0);
}

}  // namespace

// Code 0 supplies the name of an unknown format to compare with and is itself left out, which
// keeps 0 free to mean "any format" in the filter.
std::vector<int> KnownFormatCodes() {
  const QString unknown = FormatName(0);
  std::vector<int> codes;
  for (int code = 1; code <= kHighestFormatCode; ++code) {
    if (FormatName(code) != unknown) codes.push_back(code);
  }
  return codes;
}

FilterBar::FilterBar(const OpenLibrary& library, QWidget* parent) : QWidget(parent), library_(library) {
  setObjectName(QStringLiteral("FilterBar"));
  setAutoFillBackground(true);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(6, 4, 6, 4);
  textLabel_ = new QLabel(this);
  text_ = new QLineEdit(this);
  text_->setObjectName(QStringLiteral("txtFilterText"));
  text_->setClearButtonEnabled(true);
  text_->setMinimumWidth(160);
  cameraLabel_ = new QLabel(this);
  camera_ = new QComboBox(this);
  camera_->setObjectName(QStringLiteral("cboFilterCamera"));
  taken_ = new QCheckBox(this);
  taken_->setObjectName(QStringLiteral("chkFilterTaken"));
  takenFrom_ = new QDateEdit(this);
  takenFrom_->setObjectName(QStringLiteral("dtpFilterFrom"));
  takenToLabel_ = new QLabel(this);
  takenTo_ = new QDateEdit(this);
  takenTo_->setObjectName(QStringLiteral("dtpFilterTo"));
  for (QDateEdit* day : {takenFrom_, takenTo_}) {
    day->setCalendarPopup(true);
    day->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    day->setDate(QDate::currentDate());
    // Measured from ten characters, as many as the display format has, so the width follows the
    // font.
    day->setMinimumWidth(day->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) + 48);
    // The days count only while taken_ is checked, which starts unchecked.
    day->setEnabled(false);
  }
  position_ = new QCheckBox(this);
  position_->setObjectName(QStringLiteral("chkFilterPosition"));
  formatLabel_ = new QLabel(this);
  format_ = new QComboBox(this);
  format_->setObjectName(QStringLiteral("cboFilterFormat"));
  textLabel_->setBuddy(text_);
  cameraLabel_->setBuddy(camera_);
  formatLabel_->setBuddy(format_);
  takenToLabel_->setBuddy(takenTo_);
  for (QWidget* w : std::initializer_list<QWidget*>{textLabel_, text_, cameraLabel_, camera_, taken_, takenFrom_,
                                                    takenToLabel_, takenTo_, position_, formatLabel_, format_}) {
    layout->addWidget(w);
  }
  layout->addStretch(1);

  typing_ = new QTimer(this);
  typing_->setSingleShot(true);
  typing_->setInterval(kTypingPauseMs);
  connect(typing_, &QTimer::timeout, this, &FilterBar::Changed);
  // start() on a running timer begins the pause anew, so it counts from the last key. The guard
  // keeps text set by ShowFilter from starting it.
  connect(text_, &QLineEdit::textChanged, this, [this] {
    if (!showing_) typing_->start();
  });
  connect(text_, &QLineEdit::returnPressed, this, &FilterBar::ApplyTypedText);
  connect(camera_, &QComboBox::currentIndexChanged, this, &FilterBar::Changed);
  connect(format_, &QComboBox::currentIndexChanged, this, &FilterBar::Changed);
  connect(position_, &QCheckBox::toggled, this, &FilterBar::Changed);
  connect(taken_, &QCheckBox::toggled, this, [this](bool on) {
    takenFrom_->setEnabled(on);
    takenTo_->setEnabled(on);
    Changed();
  });
  connect(takenFrom_, &QDateEdit::dateChanged, this, &FilterBar::Changed);
  connect(takenTo_, &QDateEdit::dateChanged, this, &FilterBar::Changed);
  // RefreshText meets empty lists here and skips their first entries; FillLists then adds those
  // with their captions.
  RefreshText();
  FillLists();
}

void FilterBar::RefreshText() {
  textLabel_->setText(GetText(TextId::FilterTextLabel));
  cameraLabel_->setText(GetText(TextId::FilterCameraLabel));
  taken_->setText(GetText(TextId::FilterTakenFromLabel));
  takenToLabel_->setText(GetText(TextId::FilterTakenToLabel));
  position_->setText(GetText(TextId::FilterHasPosition));
  formatLabel_->setText(GetText(TextId::FilterFormatLabel));
  // Entry 0 is the "any" entry once FillLists has run.
  if (camera_->count() > 0) camera_->setItemText(0, GetText(TextId::FilterAnyCamera));
  if (format_->count() > 0) format_->setItemText(0, GetText(TextId::FilterAnyFormat));
}

void FilterBar::FillLists() {
  // The earlier value is put back at the end, not false, so a call made while the guard is already
  // up leaves it up.
  const bool wasShowing = showing_;
  showing_ = true;
  // Remembered by id or code, not by row, because rows can shift when the list is read anew. An
  // empty box yields 0, which is "any".
  const int camera = camera_->currentData().toInt();
  const int format = format_->currentData().toInt();
  camera_->clear();
  camera_->addItem(GetText(TextId::FilterAnyCamera), 0);
  // Without an open database the list holds just the "any" entry.
  if (library_.Database()) {
    for (const CameraEntry& entry : ReadCameraList(*library_.Database()))
      camera_->addItem(CameraCaption(entry), entry.Id);
  }
  format_->clear();
  format_->addItem(GetText(TextId::FilterAnyFormat), 0);
  for (const int code : KnownFormatCodes()) format_->addItem(FormatName(code), code);
  // Still under the guard: when a vanished choice falls back to "any", no FilterChanged goes out.
  Choose(camera_, camera);
  Choose(format_, format);
  showing_ = wasShowing;
}

FileFilter FilterBar::Filter() const {
  FileFilter filter;
  filter.Text = text_->text().trimmed();
  filter.CameraId = camera_->currentData().toInt();
  // The range is half open, ending at the midnight after the last day so that this whole day
  // counts. With 2024-05-01 in both fields it runs from 45413 to before 45414, and a file taken at
  // 18:00 (45413.75) is inside.
  if (taken_->isChecked()) {
    filter.TakenFrom = DayStart(takenFrom_->date());
    filter.TakenBefore = DayStart(takenTo_->date().addDays(1));
  }
  filter.HasPosition = position_->isChecked();
  filter.Format = format_->currentData().toInt();
  return filter;
}

void FilterBar::ShowFilter(const FileFilter& filter) {
  // Raised before the first field changes, since each setter below can fire a change signal.
  showing_ = true;
  // A pause still running would otherwise emit after the guard is down again.
  typing_->stop();
  text_->setText(filter.Text);
  Choose(camera_, filter.CameraId);
  const bool taken = filter.TakenFrom || filter.TakenBefore;
  taken_->setChecked(taken);
  takenFrom_->setEnabled(taken);
  takenTo_->setEnabled(taken);
  if (filter.TakenFrom) takenFrom_->setDate(FromOleDate(*filter.TakenFrom).date());
  // Undoes the extra day added in Filter: 45414 shows as 2024-05-01.
  if (filter.TakenBefore) takenTo_->setDate(FromOleDate(*filter.TakenBefore).date().addDays(-1));
  position_->setChecked(filter.HasPosition);
  Choose(format_, filter.Format);
  showing_ = false;
}

void FilterBar::ApplyTypedText() {
  // Return without a pending edit does nothing, as the text has been told already.
  if (!typing_->isActive()) return;
  typing_->stop();
  Changed();
}

void FilterBar::FocusText() {
  text_->setFocus();
  // With the old text selected, the next key replaces it.
  text_->selectAll();
}

void FilterBar::Changed() {
  if (showing_) return;
  // The filter emitted now includes any text typed so far, so a pending timer would only repeat
  // it.
  typing_->stop();
  emit FilterChanged(Filter());
}

void FilterBar::keyPressEvent(QKeyEvent* event) {
  // Qt passes a key on to the parent when the focused field ignores it. Returning without the base
  // call leaves the event accepted, so Escape goes no further up.
  if (event->key() == Qt::Key_Escape) {
    emit CloseRequested();
    return;
  }
  QWidget::keyPressEvent(event);
}
