// Makes a library protected by a password of the user's own, for the start-up
// check on a virtual display: make_password_library PATH, with the password on
// standard input (never on the command line). The library is created with the
// built-in key, holds one folder, and is then re-keyed with the password.

#include <QCoreApplication>
#include <QTextStream>

#include "core/TextIds.h"
#include "core/TextTables.h"
#include "database/LibraryCompaction.h"
#include "database/Schema.h"
#include "database/SqlEngine.h"
#include "platform/SecretStore.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QString path = QCoreApplication::arguments().value(1);
  QString password = QTextStream(stdin).readAll();
  if (path.isEmpty() || password.isEmpty() || !LoadConstTable()) {
    return 2;
  }
  const QString builtIn = GetConst(ConstId::DefaultDatabasePassword);
  try {
    if (!CreateLibraryDatabase(path, builtIn)) {
      return 3;
    }
    SqlDatabase(path, builtIn, SqlOpenMode::OpenExisting)
        .Execute(QStringLiteral("INSERT INTO Paths (Folder) VALUES ('/photos/')"));
    RekeyLibraryFile(path, builtIn, password);
  } catch (...) {
    return 4;
  }
  WipeSecret(password);
  return 0;
}
