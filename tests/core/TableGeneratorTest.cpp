#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>

#include "TestEnvironment.h"
#include "core/TextScrambleKey.h"
#include "core/TextTables.h"

namespace {

struct GeneratorRun {
  int exitCode = -1;
  QByteArray output;
  QString errors;
};

// Runs the build's table generator over a source file with the given bytes.
GeneratorRun Generate(const QByteArray& source) {
  const QString folder = testenv::MakeDir(QStringLiteral("tablegen"));
  const QString sourcePath = folder + QStringLiteral("/table.txt");
  const QString outputPath = folder + QStringLiteral("/TABLE");
  QFile file(sourcePath);
  if (!file.open(QIODevice::WriteOnly)) {
    return {};
  }
  file.write(source);
  file.close();

  QProcess process;
  process.start(QStringLiteral(LUMENSTACK_TABLEGEN), {sourcePath, outputPath});
  process.waitForFinished(30000);
  GeneratorRun run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.errors = QString::fromUtf8(process.readAllStandardError());
  QFile output(outputPath);
  if (output.open(QIODevice::ReadOnly)) {
    run.output = output.readAll();
  }
  return run;
}

QByteArray ScrambledHex(const QByteArray& bytes) {
  QByteArray scrambled = bytes;
  for (char& c : scrambled) {
    c = static_cast<char>(static_cast<unsigned char>(c) ^ kTextScrambleKey);
  }
  return scrambled.toHex().toUpper();
}

TEST(TableGenerator, WritesOneScrambledLinePerEntryEndedByCrLf) {
  const QByteArray text = QByteArrayLiteral("Caf\xC3\xA9 [0]\\n| ok ");
  const GeneratorRun run = Generate(QByteArrayLiteral("\xEF\xBB\xBF// comment\r\n\r\n  \n007|") + text +
                           QByteArrayLiteral("\r\n12|\n 3 |x"));
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(run.output, QByteArrayLiteral("7|") + ScrambledHex(text) + QByteArrayLiteral("\r\n12|\r\n3|") +
                            ScrambledHex("x") + QByteArrayLiteral("\r\n"));
  const QByteArray firstValue = run.output.mid(2, run.output.indexOf('\r') - 2);
  EXPECT_EQ(UnscrambleEntry(QString::fromLatin1(firstValue)), QString::fromUtf8(text));
}

TEST(TableGenerator, RefusesBrokenSourcesAndNamesTheLine) {
  const struct {
    const char* name;
    QByteArray source;
    QString message;
  } cases[] = {
      {"repeated id", "1|a\n2|b\n01|c\n", ":3: id 01 appears twice"},
      {"no separator", "1|a\nhello\n", ":2: missing"},
      {"id not decimal", "x1|a\n", ":1: id \"x1\" is not a decimal number"},
      {"negative id", "-1|a\n", ":1: id \"-1\" is not a decimal number"},
      {"not UTF-8", "1|\xE9t\xE9\n", ":1: text is not UTF-8"},
      {"no entries", "// nothing\n\n", "no entries"},
  };
  for (const auto& c : cases) {
    const GeneratorRun run = Generate(c.source);
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_TRUE(run.errors.contains(c.message)) << c.name << ": " << run.errors.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << c.name;
  }
}

}  // namespace
