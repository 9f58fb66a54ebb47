// The libsecret headers come first: the toolkit's keyword macros would clash
// with names in them.
#include <libsecret/secret.h>

#include "platform/LibsecretStore.h"

#include <QByteArray>
#include <QFileInfo>

namespace {

// Store, Lookup and Forget share this schema. Libsecret matches items on its name as well as on
// the attribute, so changing either leaves passwords already stored unfound.
const SecretSchema* LibrarySchema() {
  static const SecretSchema schema = {
      "org.lumenstack.LibraryPassword",
      SECRET_SCHEMA_NONE,
      {{"library", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &schema;
}

// Resolves a relative path against the working directory, so "a" used from /x and "/x/a" share one
// entry. Symbolic links are not resolved: a library reached through a link has an entry of its
// own.
QByteArray LibraryAttribute(const QString& library) { return QFileInfo(library).absoluteFilePath().toUtf8(); }

// True when the call succeeded; the error is freed either way.
bool Succeeded(GError* error) {
  if (error == nullptr) {
    return true;
  }
  g_error_free(error);
  return false;
}

}  // namespace

bool LibsecretStore::Available() {
  GError* error = nullptr;
  // Opening a session makes the service answer, not only the bus.
  SecretService* service = secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error);
  const bool answered = service != nullptr && Succeeded(error);
  if (service != nullptr) {
    g_object_unref(service);
  }
  return answered;
}

bool LibsecretStore::Store(const QString& library, const QString& password) {
  const QByteArray path = LibraryAttribute(library);
  const QByteArray label = QByteArrayLiteral("Lumenstack library ") + path;
  QByteArray secret = password.toUtf8();
  GError* error = nullptr;
  const gboolean stored =
      secret_password_store_sync(LibrarySchema(), SECRET_COLLECTION_DEFAULT, label.constData(), secret.constData(),
                                 nullptr, &error, "library", path.constData(), nullptr);
  // Wipes the UTF-8 copy, which has to stay intact until the call above has returned.
  secret.fill('\0');
  // Succeeded comes first so that an error is freed whatever the value of stored.
  return Succeeded(error) && stored != FALSE;
}

std::optional<QString> LibsecretStore::Lookup(const QString& library) {
  const QByteArray path = LibraryAttribute(library);
  GError* error = nullptr;
  gchar* secret = secret_password_lookup_sync(LibrarySchema(), nullptr, &error, "library", path.constData(), nullptr);
  // A missing password comes back as null without an error, so both tests are needed; the caller
  // gets nullopt in either case.
  if (!Succeeded(error) || secret == nullptr) {
    secret_password_free(secret);
    return std::nullopt;
  }
  QString password = QString::fromUtf8(secret);
  // Overwrites the service's copy before freeing it.
  secret_password_free(secret);
  return password;
}

bool LibsecretStore::Forget(const QString& library) {
  const QByteArray path = LibraryAttribute(library);
  GError* error = nullptr;
  secret_password_clear_sync(LibrarySchema(), nullptr, &error, "library", path.constData(), nullptr);
  // Having nothing to remove is not an error, so forgetting a library without a stored password
  // also gives true.
  return Succeeded(error);
}
