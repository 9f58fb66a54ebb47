/*
 * Throws failures as LumenError and turns whatever exception is being handled back into an
 * ErrorRecord.
 */
#include "shared/Exceptions.h"

#include <utility>

// record_ is declared before what_, so it is already filled when what_ converts its description.
LumenError::LumenError(ErrorRecord record) : record_(std::move(record)), what_(record_.Description.toStdString()) {}

void RaiseException(const QString& description) {
  RaiseError(kRaisedErrorNumber, QString::fromLatin1(kRaisedErrorSource), description);
}

void RaiseError(long number, const QString& source, const QString& description) {
  throw LumenError(ErrorRecord{number, source, description});
}

ErrorRecord CurrentError() {
  const std::exception_ptr current = std::current_exception();
  if (!current) {
    return {};
  }
  // Rethrowing recovers the type; LumenError is caught before its base std::exception, or its own
  // number and source would be lost.
  try {
    std::rethrow_exception(current);
  } catch (const LumenError& error) {
    return error.Record();
  } catch (const std::exception& error) {
    return {kInternalErrorNumber, QStringLiteral("Lumenstack"), QString::fromLocal8Bit(error.what())};
  } catch (...) {
    return {kInternalErrorNumber, QStringLiteral("Lumenstack"), QStringLiteral("Unknown error")};
  }
}
