/*
 * Asks for an album name and either adds an album or renames one, depending on whether albumId_ is
 * 0. OnOk checks the typed name, SaveName writes it to the database, and only a successful save
 * goes on to notify the library, emit Saved, move the album up in the menu and close. A caller
 * must check Loaded before running the dialog, because the constructor looks the album up and may
 * not find it.
 */
#include "albums/frmAlbum.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "albums/AlbumMenus.h"
#include "app/OpenLibrary.h"
#include "app/WindowHooks.h"
#include "core/ErrorReporting.h"
#include "core/TextIds.h"
#include "core/TextTables.h"
#include "platform/Dialogs.h"

namespace {

// Longest album name the library stores, in characters.
constexpr int kMaxNameLength = 255;

// Characters as the library counts them: a character outside the basic
// plane is one, not two.
int CharacterCount(const QString& text) { return static_cast<int>(text.toUcs4().size()); }

// Tells the user that the name is too long, with its length and the limit.
void ShowNameTooLong(int length) {
  // The typed length fills the first placeholder value and the limit the second.
  const QString prompt =
      ExpandText(GetText(TextId::AlbumNameTooLong), {QString::number(length), QString::number(kMaxNameLength)});
  CurrentDialogs().ShowMessage(MessageIcon::Critical, GetText(TextId::ErrorTitle), prompt, MessageButtons::Ok);
}

}  // namespace

// Negative ids become 0 here, so the rest of the class tells adding from renaming by comparing
// albumId_ with 0.
frmAlbum::frmAlbum(OpenLibrary& library, std::int32_t albumId, QWidget* owner)
    : QDialog(owner), library_(library), albumId_(albumId > 0 ? albumId : 0) {
  setObjectName(QStringLiteral("frmAlbum"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setWindowIcon(Windows().About.AppIcon());
  setWindowTitle(QStringLiteral("Album"));

  txtAlbum_ = new QLineEdit(this);
  txtAlbum_->setObjectName(QStringLiteral("txtAlbum"));
  // No limit on the box itself: a longer name pasted in would be cut without
  // a word. OK tells the user instead.
  txtAlbum_->setMinimumWidth(280);
  cmdOk_ = new QPushButton(QStringLiteral("OK"), this);
  cmdOk_->setObjectName(QStringLiteral("cmdOk"));
  cmdOk_->setDefault(true);
  cmdCancel_ = new QPushButton(QStringLiteral("Cancel"), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  // Keeps OK the default button even while Cancel has the focus.
  cmdCancel_->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOk_);
  buttons->addWidget(cmdCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(txtAlbum_);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(cmdOk_, &QPushButton::clicked, this, &frmAlbum::OnOk);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);

  if (albumId_ > 0) {
    // Without an open database the album counts as not found, so Loaded is false just as for a
    // deleted album.
    const std::optional<clsRowAlbum> album =
        library_.Database() ? ReadAlbum(*library_.Database(), albumId_) : std::optional<clsRowAlbum>{};
    loaded_ = album.has_value();
    if (album) txtAlbum_->setText(album->Name);
  }
  RefreshText();
}

void frmAlbum::RefreshText() {
  setWindowTitle(GetText(albumId_ > 0 ? TextId::RenameAlbumCaption : TextId::NewAlbumCaption));
  cmdOk_->setText(GetText(TextId::OkButton));
  cmdCancel_->setText(GetText(TextId::CancelCaption));
}

void frmAlbum::OnOk() {
  // Surrounding spaces are neither counted nor stored, and a name of spaces alone counts as
  // missing.
  const QString name = txtAlbum_->text().trimmed();
  if (name.isEmpty()) {
    ShowErrorMessage(TextId::AlbumNameMissing);
    return;
  }
  // 255 characters pass and 256 do not. A name of 200 emoji outside the basic plane takes 400
  // QChars but counts as 200 and passes.
  if (const int length = CharacterCount(name); length > kMaxNameLength) {
    ShowNameTooLong(length);
    return;
  }
  // On failure SaveName has already shown its message; returning without accept leaves the dialog
  // open with the typed text.
  const std::optional<clsRowAlbum> album = SaveName(name);
  if (!album) return;
  library_.NotifyAlbumsChanged();
  emit Saved();
  PromoteAlbumInMenu(*album);
  accept();
}

std::optional<clsRowAlbum> frmAlbum::SaveName(const QString& name) {
  if (albumId_ <= 0) {
    std::optional<clsRowAlbum> created =
        library_.Database() ? AddAlbum(*library_.Database(), name) : std::optional<clsRowAlbum>{};
    if (!created) ShowErrorMessage(TextId::AlbumNameTaken);
    return created;
  }
  if (!library_.Database() || !RenameAlbum(*library_.Database(), albumId_, name)) {
    ShowErrorMessage(TextId::AlbumNotRenamed);
    return std::nullopt;
  }
  // The record is put together from the id and the new name instead of being read again; it is
  // what the menu list stores on promotion.
  clsRowAlbum renamed;
  renamed.ID = albumId_;
  renamed.Name = name;
  return renamed;
}
