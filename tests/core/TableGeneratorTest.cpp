/*
 * Runs the build's table generator as a separate process and checks its exit code, its error text
 * and the file it writes. Generate drives the plain mode, which turns one source into a scrambled
 * table, and GenerateIds the id mode, which turns a list of names into a header after checking it
 * against three tables. Both write their sources into a folder and pass through RunGenerator,
 * which collects the outcome in a GeneratorRun. Most state lives in that folder, so a test that
 * studies a second run must pass the same folder again.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "TestEnvironment.h"
#include "core/TextScrambleKey.h"
#include "core/TextTables.h"

namespace {

struct GeneratorRun {
  int exitCode = -1;
  // Stays empty when the output file is missing or cannot be opened, which the refusal tests read
  // as nothing written.
  QByteArray output;
  QString errors;
};

void WriteSource(const QString& folder, const QString& name, const QByteArray& bytes) {
  QFile file(folder + QLatin1Char('/') + name);
  // Opened without the Text flag, so line ends and byte order marks reach the generator exactly as
  // the test spells them.
  if (file.open(QIODevice::WriteOnly)) {
    file.write(bytes);
  }
}

// Runs the build's table generator in folder with these arguments and reads
// back the file it was to write.
GeneratorRun RunGenerator(const QString& folder, const QStringList& arguments, const QString& outputName) {
  QProcess process;
  // File names are passed relative to this folder, which is why the expected messages can start
  // with a bare name such as "names.txt:2".
  process.setWorkingDirectory(folder);
  process.start(QStringLiteral(LUMENSTACK_TABLEGEN), arguments);
  process.waitForFinished(30000);
  GeneratorRun run;
  // The exit code means something only after a normal exit, so a crash is reported as -1 and
  // cannot pass for the 1 of a refused source.
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.errors = QString::fromUtf8(process.readAllStandardError());
  QFile output(folder + QLatin1Char('/') + outputName);
  if (output.open(QIODevice::ReadOnly)) {
    run.output = output.readAll();
  }
  return run;
}

// Runs the build's table generator over a source file with the given bytes.
GeneratorRun Generate(const QByteArray& source) {
  const QString folder = testenv::MakeDir(QStringLiteral("tablegen"));
  WriteSource(folder, QStringLiteral("table.txt"), source);
  return RunGenerator(folder, {QStringLiteral("table.txt"), QStringLiteral("TABLE")}, QStringLiteral("TABLE"));
}

// The sources of the generator's id mode: the names and the three tables.
struct IdSources {
  // Has no default because each test supplies it. It must stay the first member: the case tables
  // initialise by position, and {"text 5 Schema\n"} sets the names alone and keeps the three
  // default tables.
  QByteArray names;
  QByteArray en = "1|Yes\n2|No\n";
  QByteArray fr = "1|Oui\n2|Non\n";
  QByteArray constants = "0|Lumenstack\n5|Schema\n";
};

// Runs the generator's id mode over these sources in folder; the header is TextIds.h.
GeneratorRun GenerateIds(const QString& folder, const IdSources& sources) {
  WriteSource(folder, QStringLiteral("names.txt"), sources.names);
  WriteSource(folder, QStringLiteral("en.txt"), sources.en);
  WriteSource(folder, QStringLiteral("fr.txt"), sources.fr);
  WriteSource(folder, QStringLiteral("const.txt"), sources.constants);
  return RunGenerator(folder,
                      {QStringLiteral("--ids"), QStringLiteral("names.txt"), QStringLiteral("en.txt"),
                       QStringLiteral("fr.txt"), QStringLiteral("const.txt"), QStringLiteral("TextIds.h")},
                      QStringLiteral("TextIds.h"));
}

// Builds the expected value without the generator: each byte is XORed with kTextScrambleKey and
// written as two upper-case hex digits, so an empty text gives an empty value.
QByteArray ScrambledHex(const QByteArray& bytes) {
  QByteArray scrambled = bytes;
  for (char& c : scrambled) {
    c = static_cast<char>(static_cast<unsigned char>(c) ^ kTextScrambleKey);
  }
  return scrambled.toHex().toUpper();
}

TEST(TableGenerator, WritesOneScrambledLinePerEntryEndedByCrLf) {
  // The text holds a second bar, a backslash followed by n, and a blank at the end. All must be
  // kept, since only the first bar of a line separates id from text.
  const QByteArray text = QByteArrayLiteral("Caf\xC3\xA9 [0]\\n| ok ");
  // The byte order mark, the comment and the blank lines give no output. The ids are normalised,
  // 007 to 7 and " 3 " to 3, entry 12 has an empty text, and the last line counts although no line
  // break ends it.
  const GeneratorRun run = Generate(QByteArrayLiteral("\xEF\xBB\xBF// comment\r\n\r\n  \n007|") + text +
                                    QByteArrayLiteral("\r\n12|\n 3 |x"));
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  EXPECT_EQ(run.output, QByteArrayLiteral("7|") + ScrambledHex(text) + QByteArrayLiteral("\r\n12|\r\n3|") +
                            ScrambledHex("x") + QByteArrayLiteral("\r\n"));
  // Cuts the first value out of the output: it starts after the two characters "7|" and runs up to
  // the first carriage return.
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

TEST(TableGenerator, WritesTheNamedIdsOfEachKindIntoItsNamespace) {
  IdSources sources;
  // Mixes line ends, tabs, extra blanks and comments, all of which are accepted. Yes appears as
  // text 1 and as const 0, which is allowed because names need to be unique within one kind only.
  // The output keeps the order of the source, so No = 2 comes before Yes = 1.
  sources.names = "\xEF\xBB\xBF// Buttons\r\ntext 2  No\r\n\n  text\t1 Yes\nconst 5 Schema\n// Names\nconst 0 Yes\n";
  const GeneratorRun run = GenerateIds(testenv::MakeDir(QStringLiteral("tablegen")), sources);
  ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
  const QByteArray namespaces =
      "namespace TextId {\n"
      "inline constexpr int No = 2;\n"
      "inline constexpr int Yes = 1;\n"
      "}  // namespace TextId\n"
      "\n"
      "namespace ConstId {\n"
      "inline constexpr int Schema = 5;\n"
      "inline constexpr int Yes = 0;\n"
      "}  // namespace ConstId\n";
  EXPECT_TRUE(run.output.endsWith("#pragma once\n\n" + namespaces)) << run.output.toStdString();
}

TEST(TableGenerator, RefusesNamesThatDisagreeWithTheirTablesAndRemovesTheHeader) {
  const struct {
    const char* name;
    // Each id is looked up in the tables of its own kind: text 5 is refused although const.txt has
    // a 5, and a text id must be in both en.txt and fr.txt.
    IdSources sources;
    QString message;
  } cases[] = {
      {"text id missing from en",
       {"text 1 Yes\ntext 3 Maybe\n", "1|Yes\n", "1|Oui\n3|Peut-être\n"},
       "names.txt:2: text 3 (Maybe) is missing from en.txt"},
      {"text id missing from fr",
       {"text 2 No\n", "2|No\n", "1|Oui\n"},
       "names.txt:1: text 2 (No) is missing from fr.txt"},
      {"text id only in the constants", {"text 5 Schema\n"}, "names.txt:1: text 5 (Schema) is missing from en.txt"},
      {"const id missing", {"text 1 Yes\nconst 1 Helper\n"}, "names.txt:2: const 1 (Helper) is missing from const.txt"},
      {"name twice", {"text 1 Yes\n\ntext 2 Yes\n"}, "names.txt:3: text name Yes is already declared on line 1"},
      {"id twice", {"const 0 Program\nconst 00 Product\n"}, "names.txt:2: const 0 is already named Program on line 1"},
      {"unknown kind", {"label 1 Yes\n"}, "names.txt:1: kind \"label\" is neither text nor const"},
      {"id not decimal", {"text -1 Yes\n"}, "names.txt:1: id \"-1\" is not a decimal number"},
      {"name in lower case", {"text 1 yes\n"}, "names.txt:1: name \"yes\" must start with an upper-case letter"},
      {"name not an identifier", {"text 1 Yes-No\n"}, "names.txt:1: name \"Yes-No\" must start"},
      {"missing name", {"text 1\n"}, "names.txt:1: expected"},
      {"broken table", {"text 1 Yes\n", "1|Yes\n", "1 Oui\n"}, "fr.txt:1: missing \"|\""},
  };
  for (const auto& c : cases) {
    const QString folder = testenv::MakeDir(QStringLiteral("tablegen"));
    // A header from an earlier run is put in place first, so the last check proves that a refused
    // run removes it. Otherwise a build could go on with outdated ids.
    WriteSource(folder, QStringLiteral("TextIds.h"), "// a header of earlier names\n");
    const GeneratorRun run = GenerateIds(folder, c.sources);
    EXPECT_EQ(run.exitCode, 1) << c.name;
    EXPECT_TRUE(run.errors.contains(c.message)) << c.name << ": " << run.errors.toStdString();
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/TextIds.h"))) << c.name;
  }
}

TEST(TableGenerator, LeavesAnUnchangedHeaderAsItWas) {
  const QString folder = testenv::MakeDir(QStringLiteral("tablegen"));
  IdSources sources;
  sources.names = "text 1 Yes\n";
  ASSERT_EQ(GenerateIds(folder, sources).exitCode, 0);
  // A day back is far enough for any rewrite to show in the modification time, however fast the
  // runs follow each other.
  const QDateTime written = QDateTime::currentDateTimeUtc().addDays(-1);
  QFile header(folder + QStringLiteral("/TextIds.h"));
  // setFileTime works on an open file only, hence the open before it and the close before the next
  // run.
  ASSERT_TRUE(header.open(QIODevice::ReadWrite) && header.setFileTime(written, QFileDevice::FileModificationTime));
  header.close();

  // Changes the wording of entry 1 but neither its id nor its name, so the header's content would
  // be the same. It must then keep its time, or everything including it would be rebuilt.
  sources.en = "1|Yes, please\n";
  ASSERT_EQ(GenerateIds(folder, sources).exitCode, 0);
  // Compared in whole seconds, since a file system may keep times less finely than QDateTime.
  EXPECT_EQ(QFileInfo(header.fileName()).lastModified().toSecsSinceEpoch(), written.toSecsSinceEpoch());

  // A new name changes the content, so this run must write the file and move its time forward.
  sources.names = "text 1 Accept\n";
  const GeneratorRun renamed = GenerateIds(folder, sources);
  ASSERT_EQ(renamed.exitCode, 0);
  EXPECT_TRUE(renamed.output.contains("inline constexpr int Accept = 1;\n"));
  EXPECT_GT(QFileInfo(header.fileName()).lastModified(), written);
}

}  // namespace
