#pragma once

// Writing test images to files of the test's own folder, for the reader's
// path entry point.

#include <gtest/gtest.h>

#include <QFile>

#include "MetadataFixtures.h"
#include "TestEnvironment.h"

namespace metadatafixtures {

inline QString WriteFile(const Bytes& bytes, const QString& name = QStringLiteral("image")) {
  const QString path = testenv::MakeDir(QStringLiteral("metadata")) + QStringLiteral("/") + name;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  return path;
}

}  // namespace metadatafixtures
