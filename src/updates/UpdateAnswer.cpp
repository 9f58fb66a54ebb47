/*
 * Turns the server's keyed lines into an offer. A missing or malformed version raises, while a bad
 * digest only leaves the digest empty; the answer's secure flag is carried along for the later
 * installer check.
 */
#include "updates/UpdateAnswer.h"

#include <QRegularExpression>

#include "core/TextIds.h"
#include "core/TextTables.h"
#include "core/colDynArray.h"
#include "shared/Exceptions.h"
#include "updates/Downloads.h"

namespace {

bool IsVersionText(const QString& text) {
  // One to four groups of up to nine digits: "1.2.0" passes, "1.2.0-beta" and "1..2" do not.
  static const QRegularExpression kVersion(QStringLiteral("^[0-9]{1,9}(\\.[0-9]{1,9}){0,3}$"));
  return kVersion.match(text).hasMatch();
}

QByteArray DigestOf(const QString& text) {
  static const QRegularExpression kDigest(QStringLiteral("^[0-9A-Fa-f]{64}$"));
  const QString digest = text.trimmed();
  // 64 hex digits become 32 bytes.
  return kDigest.match(digest).hasMatch() ? QByteArray::fromHex(digest.toLatin1()) : QByteArray();
}

}  // namespace

UpdateOffer ReadUpdateAnswer(const DownloadedText& answer) {
  if (answer.Text.isEmpty()) RaiseException(GetConst(ConstId::EmptyUpdateAnswer));
  const auto lines = ParseKeyedLines(answer.Text, QStringLiteral("="));
  if (!lines) RaiseException(GetConst(ConstId::UpdateAnswerNotKeyed));
  UpdateOffer offer;
  // Trimming comes before the check because "$" would also match ahead of a final line break.
  offer.Version = lines->Item(QStringLiteral("version")).trimmed();
  if (!IsVersionText(offer.Version)) RaiseException(GetConst(ConstId::UpdateAnswerWithoutVersion));
  offer.Sha256 = DigestOf(lines->Item(QStringLiteral("sha256")));
  offer.Secure = answer.Secure;
  return offer;
}
